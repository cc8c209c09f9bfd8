#pragma once

#include "engine/core/Listeners.h"
#include "game/foundation/PopupBase.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

// A short message that slides up into view and fades out by itself ("Not
// enough Gold.", "Ads not ready yet."). Callers show it, then set the text.
class PopupNotification : public PopupBase {
public:
    rt::Ref<rt::CanvasGroup> groupNoti;
    rt::Ref<rt::RectTransform> rtNoti;
    rt::Ref<rt::Text> tmpNoti;
    rt::Ref<rt::Button> btnClose;  // in the layout, attached to nothing
    float endShowValue = -200.0f;  // vertical anchored position the message slides to
    float showTimes = 1.0f;
    float endHideValue = 0.0f;  // opacity the message fades to
    float hideTimes = 1.0f;

    static constexpr float kStartY = -500.0f;

    // Hidden at once; the data manager's messages for the player show here.
    void OnInit() override;
    // Slides the message in from (0, -500), then hides the popup.
    void OnShow() override;
    // Fades the message out, and only then hides the popup.
    void OnHide() override;
    void SetNotification(const std::string& text);

protected:
    void Destroyed() override;

private:
    rt::ListenerId notifyListener_ = 0;
};
