/*
 * Keeps the gold counter in step with the currency data, either at once or through a flight of
 * coins. OnInit subscribes to the data; OnValueChange then writes the number with a pulse or
 * starts I_CurrencyEffect, which sends pooled icons to the visible counter while the number runs
 * up. dicCurrency holds the last settled amount, from which the next count starts. The listener
 * captures this, so both OnRelease and Destroyed remove it.
 */
#include "game/ui/PopupCurrency.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/data/DataManager.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/PoolManager.h"
#include "game/ui/NumberFormat.h"

#include <cmath>

namespace {

constexpr float kPulseScale = 1.15f;
constexpr float kPulseSeconds = 0.05f;
// How far from the screen's middle the coins of one flight start, in canvas units.
constexpr float kEffectSpread = 120.0f;

// Grows the text to 1.15 and then back to 1.0, 0.05 each way. The second half starts in a later
// callback, hence the Ref and its test: the text may be gone by then.
void Pulse(rt::Text* text) {
    if (!text) return;
    rt::Transform* transform = &text->transform();
    rt::Ref<rt::Transform> ref = transform;
    rt::Tween::Scale(transform, kPulseScale, kPulseSeconds).OnComplete([ref] {
        if (ref) rt::Tween::Scale(ref.get(), 1.0f, kPulseSeconds);
    });
}

// A random point inside the unit disc: the x and y of one inside the unit sphere.
glm::vec2 RandomInUnitDisc() {
    // Draws from the cube until a point falls inside the sphere: (0.9, 0.9, 0) has a squared
    // length of 1.62 and is drawn again. About half the draws pass. Dropping z gathers the points
    // nearer the middle than an even spread over the disc would.
    for (;;) {
        const glm::vec3 p{rt::Random::Range(-1.0f, 1.0f), rt::Random::Range(-1.0f, 1.0f),
                          rt::Random::Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return {p.x, p.y};
    }
}

}  // namespace

void PopupCurrency::OnInit() {
    PopupBase::OnInit();
    dicCurrency.clear();
    if (!dataCurrency) dataCurrency = DataManager::Instance()->GetData<DataCurrency>();
    // Drops an earlier subscription first, so a repeated OnInit does not leave two listeners
    // answering the same change.
    Unsubscribe();
    listener = dataCurrency->OnValueChange.AddListener(
        [this](CurrencyType type, int value, bool hasEffect) { OnValueChange(type, value, hasEffect); });
    OnValueChange(CurrencyType::Gold, dataCurrency->GetCurrency(CurrencyType::Gold), false);
}

void PopupCurrency::OnShow() {
    PopupBase::OnShow();
    SetCurrencyInGame(false);
}

void PopupCurrency::OnRelease() {
    PopupBase::OnRelease();
    Unsubscribe();
}

void PopupCurrency::Destroyed() { Unsubscribe(); }

// A listener of 0 means not subscribed, so a further call, as when Destroyed follows OnRelease,
// removes nothing.
void PopupCurrency::Unsubscribe() {
    if (dataCurrency && listener != 0) dataCurrency->OnValueChange.RemoveListener(listener);
    listener = 0;
}

void PopupCurrency::SetCurrencyInGame(bool isActive) { FrameworkUtility::SetActive(groupInGame.get(), isActive, 0.0f); }

void PopupCurrency::SetCurrencyInGUI(bool isActive) { FrameworkUtility::SetActive(groupInGUI.get(), isActive, 0.0f); }

void PopupCurrency::OnValueChange(CurrencyType currencyType, int currencyValue, bool hasCurrencyEffect) {
    // The counter is the gold's: gems are shown beside their own picture
    // (home, shop, race), and a gem change written here would pass for gold.
    if (currencyType != CurrencyType::Gold) return;
    // Adds 0 only when there is no entry yet; a known amount is kept as the start of the count.
    dicCurrency.try_emplace(currencyType, 0);
    if (hasCurrencyEffect) {
        rt::RectTransform* target = nullptr;
        // The in-game counter is preferred when both are shown.
        if (IsShown(groupInGame.get()))
            target = rtInGame.get();
        else if (IsShown(groupInGUI.get()))
            target = rtInGUI.get();
        if (!target) return;
        rt::StartRoutine(this, I_CurrencyEffect(currencyType, currencyValue, target));
        return;
    }
    dicCurrency[currencyType] = currencyValue;
    ShowValue(currencyValue);
    Pulse(tmpInGUI.get());
    Pulse(tmpInGame.get());
}

bool PopupCurrency::IsShown(const rt::CanvasGroup* group) {
    // Showing and hiding a counter fades its group; the component stays enabled.
    return group && group->enabled() && group->gameObject().activeInHierarchy() && group->alpha() > 0.0f;
}

void PopupCurrency::ShowValue(int value) {
    const std::string text = FormatN0(value);
    if (tmpInGUI) tmpInGUI->SetText(text);
    if (tmpInGame) tmpInGame->SetText(text);
}

// The spread is in canvas units, so it is multiplied by the canvas scale: at a factor of 1.5 the
// coins start within 180 of the canvas position.
glm::vec3 PopupCurrency::EffectStart() const {
    const rt::Canvas* canvas = gameObject().GetComponentInParent<rt::Canvas>();
    const glm::vec3 middle = canvas ? canvas->transform().position() : glm::vec3(0.0f);
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const glm::vec2 offset = RandomInUnitDisc() * kEffectSpread * scale;
    return middle + glm::vec3(offset, 0.0f);
}

rt::Routine PopupCurrency::I_CurrencyEffect(CurrencyType currencyType, int currencyValue,
                                            rt::RectTransform* currencyTarget) {
    // The flight time of one coin plus one wait per coin. With effectTimes 0.5, effectWaitTimes
    // 0.1 and 10 coins, the total is 1.5: the number starts to run at 0.5, as the first coin
    // lands, and takes 1.0.
    const float totalTimes = effectTimes + effectWaitTimes * static_cast<float>(effectCount);
    rt::Tweens::DelayedCall(
        this, effectTimes, rt::Clock::Real,
        [this, currencyType, currencyValue, duration = totalTimes - effectTimes] {
            const float from = static_cast<float>(dicCurrency[currencyType]);
            rt::Tween::Value(from, static_cast<float>(currencyValue), duration,
                             [this](const float& value) { ShowValue(static_cast<int>(std::lround(value))); })
                .SetRealTime()
                .SetTarget(this);
        });

    // The loop spans many frames, so the counter is held by a Ref and tested again for each coin.
    rt::Ref<rt::RectTransform> target = currencyTarget;
    for (int i = 0; i < effectCount; ++i) {
        rt::Transform* icon = PoolManager::Instance()->SpawnObject(effectTemplate);
        if (icon && target) {
            icon->SetParent(effectContainer.get(), false);
            icon->SetPosition(EffectStart());
            // A pooled icon may still carry a tween from earlier use, which would pull it off its
            // new path.
            rt::Tweens::Kill(icon);
            const glm::vec3 to = target->transform().position();
            rt::Ref<rt::Transform> flying = icon;
            auto flight = rt::Sequence::Create();
            // X and y are separate tweens joined in time, so different eases bend the path into a
            // curve.
            flight.Append(rt::Tween::MoveX(icon, to.x, effectTimes).SetEase(effectEaseX))
                .Join(rt::Tween::MoveY(icon, to.y, effectTimes).SetEase(effectEaseY));
            flight.OnComplete([flying] {
                if (flying) PoolManager::Instance()->DespawnObject(flying.get());
            });
        }
        // The wait also follows the last coin, which is why the total above counts effectCount
        // waits and not one fewer.
        co_await rt::WaitSeconds{effectWaitTimes};
    }

    // Settles the exact amount once the last coin is in. The running number passes through a
    // float, which cannot hold every integer above 16,777,216. In this routine dicCurrency changes
    // only here, so a flight started earlier still counts from the old amount.
    rt::Tweens::DelayedCall(this, effectTimes, rt::Clock::Real, [this, currencyType, currencyValue] {
        dicCurrency[currencyType] = currencyValue;
        ShowValue(currencyValue);
    });
}

// Plays the flight without touching the currency data, yet the counter and dicCurrency end at the
// given value.
void PopupCurrency::TestEffectInGUI(int value) {
    rt::StartRoutine(this, I_CurrencyEffect(CurrencyType::Gold, value, rtInGUI.get()));
}

void PopupCurrency::TestEffectInGame(int value) {
    rt::StartRoutine(this, I_CurrencyEffect(CurrencyType::Gold, value, rtInGame.get()));
}
