#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

#include <string>

// What a screen and a popup have in common: each is authored once in the
// scene, registered by the screen manager under its class name, and shown
// and hidden by fading its root group.
class UiElement : public rt::Component {
public:
    // The root group, faded in and out.
    rt::Ref<rt::CanvasGroup> cvGroup;

    // Derived elements extend these and call the base version.
    virtual void OnInit();
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnRelease();
    // True when the back key was used; an element checks its own visibility.
    virtual bool OnBack();
    // The class name: the key the screen manager registers it under.
    virtual std::string GetName() const;
};
