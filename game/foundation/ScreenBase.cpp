/*
 * Shows and hides a screen while keeping isShowing in step, and fades its group in with touches
 * blocked until the fade ends.
 */
#include "game/foundation/ScreenBase.h"

#include "engine/tween/Tweens.h"

void ScreenBase::OnShow() {
    UiElement::OnShow();
    isShowing = true;
}

void ScreenBase::OnHide() {
    UiElement::OnHide();
    // An entrance cut short must not leave the next showing untouchable.
    if (cvGroup) cvGroup->SetInteractable(true);
    isShowing = false;
}

void ScreenBase::PlayEntrance(float seconds) {
    rt::CanvasGroup* group = cvGroup.get();
    if (!group) return;
    // Drops an earlier fade on the same group, whose completion could otherwise enable touches
    // before this one ends.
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
