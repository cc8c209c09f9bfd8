#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "game/foundation/UiElement.h"

// Base of the full-screen layers (home, in-game, fight, results, shop).
class ScreenBase : public UiElement {
public:
    // For the derived screens' own animations.
    rt::Ref<rt::Animator> uiAnimator;
    bool isShowing = false;

    void OnShow() override;
    void OnHide() override;

protected:
    // Fades the shown screen in over `seconds` of real time. Its controls take
    // touches only once it has: a finger tapping away at the moment it comes
    // up (the end of a run) must not choose anything on it.
    void PlayEntrance(float seconds);
};
