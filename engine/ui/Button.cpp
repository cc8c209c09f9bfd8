/*
 * Passes pointer clicks on to the listeners, dropping those made while unclickable.
 */
#include "engine/ui/Button.h"

namespace rt {

void Button::PointerClick(const PointerEvent&) {
    if (IsClickable()) onClick_.Invoke();
}

}  // namespace rt
