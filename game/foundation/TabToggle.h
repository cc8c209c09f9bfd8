#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/TabBase.h"

// The toggle that opens its tab: on shows the tab, off hides it (in a toggle
// group, choosing one tab closes the others).
class TabToggle : public rt::Component {
public:
    rt::Ref<rt::Toggle> togTab;
    rt::Ref<TabBase> tab;

    virtual void OnInit();
    virtual void OnShowToggleTab();
    virtual void OnHideToggleTab();
    virtual void SetTab(TabBase* tab);
    // Raises the toggle's value change when the state differs.
    virtual void SetToggle(bool isOn);
};
