/*
 * Tracks a control's press and shows it through a tint or a scale. The canvas pass calls
 * ShowState, which records visibility; PointerDown later combines that with IsInteractable to
 * decide whether the press counts. Derived controls read the result through IsClickable.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace rt {

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // The walk starts at this object, so a group beside the control counts too; disabled
        // groups are ignored.
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (group && group->enabled() && !group->interactable()) return false;
    }
    return true;
}

void Selectable::SetTransition(Transition transition) {
    transition_ = transition;
    // Clears the old tint, since ShowState writes it only for ColorTint.
    if (Graphic* graphic = targetGraphic_.get()) graphic->SetTint(glm::vec4(1.0f));
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = targetGraphic_.get()) old->SetTint(glm::vec4(1.0f));
    targetGraphic_ = graphic;
}

void Selectable::Created() {
    if (!targetGraphic_) targetGraphic_ = gameObject().GetComponent<Graphic>();
}

// Forgetting shown_ means that, once enabled again, the control refuses presses until a pass has
// shown it.
void Selectable::Disabled() { pressed_ = over_ = shown_ = pressedUsable_ = false; }

void Selectable::PointerDown(const PointerEvent& event) {
    pressedUsable_ = shown_ && IsInteractable();
    pressed_ = pressedUsable_;
    over_ = event.over;
}

void Selectable::PointerHeld(const PointerEvent& event) { over_ = event.over; }

// pressedUsable_ survives the release, so a click handled afterwards can still check it.
void Selectable::PointerUp(const PointerEvent&) { pressed_ = over_ = false; }

float Selectable::ShowState(bool groupsAllow, float alpha, Graphic* own) {
    if (!targetGraphic_ && own) targetGraphic_ = own;
    shown_ = alpha > 0.0f;
    const bool usable = interactable_ && groupsAllow;
    if (transition_ == Transition::ColorTint) {
        if (Graphic* graphic = targetGraphic_.get())
            graphic->SetTint(!usable ? colors_.disabled : (isPressed() ? colors_.pressed : colors_.normal));
    }
    return transition_ == Transition::Scale && usable && isPressed() ? pressedScale_ : 1.0f;
}

}  // namespace rt
