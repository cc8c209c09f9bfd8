/*
 * Switches a tab page's canvas group on or off at once; initialising changes nothing.
 */
#include "game/foundation/TabBase.h"

#include "game/foundation/FrameworkUtility.h"

void TabBase::OnInit() {}

void TabBase::OnShowTab() { FrameworkUtility::SetActive(groupTab.get(), true, 0.0f); }

void TabBase::OnHideTab() { FrameworkUtility::SetActive(groupTab.get(), false, 0.0f); }
