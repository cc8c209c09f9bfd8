/*
 * Passes a pointer click to the listeners, unless the button is not interactable.
 */
#include "engine/ui/Button.h"

namespace rt {

void Button::PointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick_.Invoke();
}

}  // namespace rt
