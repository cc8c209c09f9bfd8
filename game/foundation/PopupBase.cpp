#include "game/foundation/PopupBase.h"

#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/SceneSingleton.h"

void PopupBase::OnInit() { OnHide(); }

void PopupBase::OnShow() { FrameworkUtility::SetActive(canvasGroup.get(), true, 0.0f); }

void PopupBase::OnHide() { FrameworkUtility::SetActive(canvasGroup.get(), false, 0.0f); }

void PopupBase::OnRelease() {}

bool PopupBase::OnBack() { return false; }

std::string PopupBase::GetName() const { return ClassName(typeid(*this)); }
