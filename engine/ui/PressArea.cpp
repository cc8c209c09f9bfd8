/*
 * Fires on pointer down; the base call comes first because it sets the flag IsClickable reads.
 */
#include "engine/ui/PressArea.h"

namespace rt {

void PressArea::PointerDown(const PointerEvent& event) {
    Selectable::PointerDown(event);
    if (IsClickable()) onPress_.Invoke();
}

}  // namespace rt
