/*
 * Switches a screen on and off through its root canvas group and keeps isShowing in step with it.
 */
#include "game/foundation/ScreenBase.h"

#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/SceneSingleton.h"

// OnHide is virtual, so a derived screen's hiding code runs before its first show.
void ScreenBase::OnInit() { OnHide(); }

void ScreenBase::OnShow() {
    FrameworkUtility::SetActive(cvGroup.get(), true, 0.0f);
    isShowing = true;
}

void ScreenBase::OnHide() {
    FrameworkUtility::SetActive(cvGroup.get(), false, 0.0f);
    isShowing = false;
}

void ScreenBase::OnRelease() {}

bool ScreenBase::OnBack() { return false; }

std::string ScreenBase::GetName() const { return ClassName(typeid(*this)); }
