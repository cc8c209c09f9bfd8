/*
 * Switches an element's root group on and off, starts it hidden and declines the back key.
 */
#include "game/foundation/UiElement.h"

#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/SceneSingleton.h"

void UiElement::OnInit() { OnHide(); }

void UiElement::OnShow() { FrameworkUtility::SetActive(cvGroup.get(), true, 0.0f); }

void UiElement::OnHide() { FrameworkUtility::SetActive(cvGroup.get(), false, 0.0f); }

void UiElement::OnRelease() {}

bool UiElement::OnBack() { return false; }

// Uses the dynamic type, so a subclass gets its own key.
std::string UiElement::GetName() const { return ClassName(typeid(*this)); }
