/*
 * Judges a popup's visibility by its group's alpha and turns back presses into clicks.
 */
#include "game/foundation/PopupBase.h"

bool PopupBase::IsShown() const { return cvGroup && cvGroup->alpha() > 0.0f; }

bool PopupBase::BackPresses(rt::Button* control) {
    if (!IsShown()) return false;
    if (control && control->IsInteractable()) control->onClick().Invoke();
    return true;
}
