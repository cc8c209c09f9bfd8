#include "game/ui/PopupNotification.h"

#include "game/data/DataManager.h"
#include "game/foundation/UIManager.h"

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

void PopupNotification::OnInit() {
    // Straight to hidden: the fade of OnHide is for a message that was shown.
    PopupBase::OnHide();
    if (groupNoti) groupNoti->SetAlpha(0.0f);
    if (notifyListener_ == 0)
        notifyListener_ = DataManager::OnNotifyPlayer.AddListener([](const std::string& text) {
            if (auto* popup = UIManager::Instance()->ShowPopup<PopupNotification>()) popup->SetNotification(text);
        });
}

void PopupNotification::OnShow() {
    PopupBase::OnShow();
    // A new message may arrive during the slide or fade of the last one; a fade left running would
    // end by hiding the new message.
    rt::Tweens::Kill(rtNoti.get());
    rt::Tweens::Kill(groupNoti.get());
    if (!rtNoti || !groupNoti) return;
    rtNoti->SetAnchoredPosition({0.0f, kStartY});
    // The last fade, or OnInit, left the group transparent.
    groupNoti->SetAlpha(1.0f);
    rt::Ref<rt::RectTransform> message = rtNoti.get();
    // Real time: a message must come and go in slow motion too.
    rt::Tween::To([message] { return message ? message->anchoredPosition().y : 0.0f; },
                  [message](const float& y) {
                      if (message) message->SetAnchoredPosition({message->anchoredPosition().x, y});
                  },
                  endShowValue, showTimes)
        .SetTarget(message.get())
        .SetRealTime()
        .OnComplete([] { UIManager::Instance()->HidePopup<PopupNotification>(); });
}

void PopupNotification::OnHide() {
    // With no group there is nothing to fade, so the popup hides at once.
    if (!groupNoti) {
        PopupBase::OnHide();
        return;
    }
    rt::Tweens::Kill(groupNoti.get());
    rt::Ref<rt::CanvasGroup> group = groupNoti.get();
    rt::Ref<PopupNotification> self = this;
    // Fades from the present opacity. Setting the group as target is what lets the Kill calls here
    // and in OnShow find this tween.
    rt::Tween::To([group] { return group ? group->alpha() : 0.0f; },
                  [group](const float& a) {
                      if (group) group->SetAlpha(a);
                  },
                  endHideValue, hideTimes)
        .SetTarget(group.get())
        .SetRealTime()
        .OnComplete([self] {
            if (self) self->PopupBase::OnHide();
        });
}

void PopupNotification::SetNotification(const std::string& text) {
    if (tmpNoti) tmpNoti->SetText(text);
}

void PopupNotification::Destroyed() {
    if (notifyListener_ != 0) DataManager::OnNotifyPlayer.RemoveListener(notifyListener_);
    notifyListener_ = 0;
}
