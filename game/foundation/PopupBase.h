#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/UiElement.h"

// Base of the dialogs over the screens (currency, rewards, rate, settings,
// quit, notification).
class PopupBase : public UiElement {
public:
    // For the scene builder, which wires the root group.
    rt::CanvasGroup* GetCanvasGroup() const { return cvGroup.get(); }
    void SetCanvasGroup(rt::CanvasGroup* group) { cvGroup = group; }

protected:
    // A popup's root group is its own business; the builder goes through the above.
    using UiElement::cvGroup;

    // Seen: its root group is not fully transparent.
    bool IsShown() const;
    // The back key as a press of `control`: while the popup is seen the key
    // is taken, so nothing beneath reacts, and the control is pressed when a
    // player could press it (shown and interactable) and not before.
    bool BackPresses(rt::Button* control);
};
