#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <string>

// Base of the dialogs over the screens (currency, rewards, rate, settings,
// quit, notification). Like a screen it is authored once, registered under
// its class name and shown by fading its root group.
class PopupBase : public rt::Component {
public:
    // Derived popups extend these and call the base version.
    virtual void OnInit();
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnRelease();
    // True when the back key was used; a popup checks its own visibility.
    virtual bool OnBack();
    virtual std::string GetName() const;

    // For the scene builder, which wires the root group.
    rt::CanvasGroup* GetCanvasGroup() const { return canvasGroup.get(); }
    void SetCanvasGroup(rt::CanvasGroup* group) { canvasGroup = group; }

protected:
    // Seen: its root group is not fully transparent.
    bool IsShown() const;
    // The back key as a press of `control`: while the popup is seen the key
    // is taken, so nothing beneath reacts, and the control is pressed when a
    // player could press it (shown and interactable) and not before.
    bool BackPresses(rt::Button* control);

    rt::Ref<rt::CanvasGroup> canvasGroup;
};
