#pragma once

#include "game/data/DailyRewardData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

// One day of the daily reward calendar: claimed, claimable today, or locked.
class ItemDailyReward : public rt::Component {
public:
    rt::Ref<rt::GameObject> goHighLight;
    rt::Ref<rt::GameObject> goClaimed;
    rt::Ref<rt::GameObject> goLocked;
    rt::Ref<rt::Text> tmpDay;
    rt::Ref<rt::Text> tmpValue;
    rt::Ref<rt::UiImage> imgIcon;
    rt::Ref<rt::Button> btnClaim;  // interactable marks the claimable card
    DailyRewardData* dailyRewardData = nullptr;

    virtual void OnInit() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnRelease() {}

    // Shows the day: "DAY n", its amount and its look.
    void SetDailyRewardData(DailyRewardData* data);
    DailyRewardData* GetDailyRewardData() const { return dailyRewardData; }
    bool CanClaim() const { return btnClaim && btnClaim->interactable(); }

private:
    enum class Look { Claimed, Claimable, Locked };
    void ShowLook(Look look);
};
