/*
 * Passes a toggle's value changes on to the tab it holds, once OnInit has subscribed.
 */
#include "game/foundation/TabToggle.h"

void TabToggle::OnInit() {
    if (!togTab) return;
    // The listener tests this reference first, so a change raised after the component is gone does
    // nothing.
    rt::Ref<TabToggle> self = this;
    togTab->onValueChanged().AddListener([self](bool isOn) {
        if (!self) return;
        if (isOn) {
            self->OnShowToggleTab();
        } else {
            self->OnHideToggleTab();
        }
    });
}

void TabToggle::OnShowToggleTab() {
    if (tab) tab->OnShowTab();
}

void TabToggle::OnHideToggleTab() {
    if (tab) tab->OnHideTab();
}

void TabToggle::SetTab(TabBase* newTab) { tab = newTab; }

void TabToggle::SetToggle(bool isOn) {
    if (togTab) togTab->SetIsOn(isOn);
}
