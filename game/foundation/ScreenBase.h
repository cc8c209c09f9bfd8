#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

#include <string>

// Base of the full-screen layers (home, in-game, fight, results, shop). Each
// is authored once in the scene and shown and hidden by fading its root
// group; the screen manager registers it under its class name.
class ScreenBase : public rt::Component {
public:
    rt::Ref<rt::CanvasGroup> cvGroup;
    // For the derived screens' own animations.
    rt::Ref<rt::Animator> uiAnimator;
    bool isShowing = false;

    // Derived screens extend these and call the base version.
    virtual void OnInit();
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnRelease();
    // True when the back key was used; a screen checks its own visibility.
    virtual bool OnBack();
    // The class name: the key the screen manager registers it under.
    virtual std::string GetName() const;

protected:
    // Fades the shown screen in over `seconds` of real time. Its controls take
    // touches only once it has: a finger tapping away at the moment it comes
    // up (the end of a run) must not choose anything on it.
    void PlayEntrance(float seconds);
};
