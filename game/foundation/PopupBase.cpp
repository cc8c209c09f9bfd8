/*
 * Switches a popup on and off through its root canvas group and reads visibility back from that
 * group's alpha, so there is no separate flag to keep in step.
 */
#include "game/foundation/PopupBase.h"

#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/SceneSingleton.h"

void PopupBase::OnInit() { OnHide(); }

void PopupBase::OnShow() { FrameworkUtility::SetActive(canvasGroup.get(), true, 0.0f); }

void PopupBase::OnHide() { FrameworkUtility::SetActive(canvasGroup.get(), false, 0.0f); }

void PopupBase::OnRelease() {}

bool PopupBase::OnBack() { return false; }

bool PopupBase::IsShown() const { return canvasGroup && canvasGroup->alpha() > 0.0f; }

bool PopupBase::BackPresses(rt::Button* control) {
    if (!IsShown()) return false;
    // A control that cannot be pressed still leaves the key taken.
    if (control && control->IsInteractable()) control->onClick().Invoke();
    return true;
}

std::string PopupBase::GetName() const { return ClassName(typeid(*this)); }
