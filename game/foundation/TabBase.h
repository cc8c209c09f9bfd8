#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

// One page of a tabbed panel, shown and hidden at once through its group.
class TabBase : public rt::Component {
public:
    rt::Ref<rt::CanvasGroup> groupTab;

    virtual void OnInit();
    virtual void OnShowTab();
    virtual void OnHideTab();
};
