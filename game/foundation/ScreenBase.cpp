#include "game/foundation/ScreenBase.h"

#include "engine/tween/Tweens.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/SceneSingleton.h"

void ScreenBase::OnInit() { OnHide(); }

void ScreenBase::OnShow() {
    FrameworkUtility::SetActive(cvGroup.get(), true, 0.0f);
    isShowing = true;
}

void ScreenBase::OnHide() {
    FrameworkUtility::SetActive(cvGroup.get(), false, 0.0f);
    // An entrance cut short must not leave the next showing untouchable.
    if (cvGroup) cvGroup->SetInteractable(true);
    isShowing = false;
}

void ScreenBase::PlayEntrance(float seconds) {
    rt::CanvasGroup* group = cvGroup.get();
    if (!group) return;
    rt::Tweens::Kill(group);
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    rt::Ref<rt::CanvasGroup> ref = group;
    rt::Tween::To([ref] { return ref ? ref->alpha() : 1.0f; },
                  [ref](const float& alpha) {
                      if (ref) ref->SetAlpha(alpha);
                  },
                  1.0f, seconds)
        .SetTarget(group)
        .SetRealTime()
        .OnComplete([ref] {
            if (ref) ref->SetInteractable(true);
        });
}

void ScreenBase::OnRelease() {}

bool ScreenBase::OnBack() { return false; }

std::string ScreenBase::GetName() const { return ClassName(typeid(*this)); }
