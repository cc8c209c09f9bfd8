/*
 * Shows either the crowd's count or the leader's power on one label, with power_ telling which and
 * shownValue_ holding the last number. Changes spring through Pop, except for the first count
 * after hiding or after a power, which appears at its resting size.
 */
#include "game/runner/CrowdCounter.h"

#include "engine/core/GameObject.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"

#include <string>

void CrowdCounter::ShowCount(int count) {
    if (!label) return;
    if (!label->gameObject().activeSelf()) label->gameObject().SetActive(true);
    // Lets callers report the same count repeatedly without restarting the pop.
    if (count == shownValue_ && !power_) return;
    const bool first = shownValue_ < 0 || power_;
    shownValue_ = count;
    power_ = false;
    label->SetText(std::to_string(count));
    if (first) label->SetSize(size);
    else Pop(size, 1.3f);
}

void CrowdCounter::ShowPower(int percent) {
    if (!label) return;
    label->gameObject().SetActive(true);
    shownValue_ = percent;
    power_ = true;
    label->SetText("POWER " + std::to_string(percent));
    Pop(powerSize, 2.0f);
}

void CrowdCounter::SetHeight(float height) { transform().SetLocalPosition({0.0f, height, 0.0f}); }

void CrowdCounter::Hide() {
    shownValue_ = -1;
    power_ = false;
    if (label) label->gameObject().SetActive(false);
}

float CrowdCounter::HalfWidth() const {
    if (!label) return 0.0f;
    // Three characters at size 1.5 give 0.5 * 0.62 * 3 * 1.5, about 1.4 units.
    return 0.5f * kGlyphWidth * static_cast<float>(label->text().size()) * (power_ ? powerSize : size);
}

bool CrowdCounter::IsShown() const { return label && label->gameObject().activeInHierarchy(); }

void CrowdCounter::Pop(float rest, float scale) {
    rt::WorldText* text = label.get();
    // Otherwise an unfinished pop would go on writing the size against the new one.
    rt::Tweens::Kill(text);
    text->SetSize(rest * scale);
    const rt::Ref<rt::WorldText> ref = text;
    rt::Tween::To([ref] { return ref ? ref->size() : 0.0f; },
                  [ref](const float& v) {
                      if (ref) ref->SetSize(v);
                  },
                  rest, 0.25f)
        .SetEase(rt::Ease::OutBack)
        .SetRealTime()
        .SetTarget(text);
}
