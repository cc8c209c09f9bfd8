#pragma once

#include "game/data/DailyRewardData.h"
#include "game/foundation/PopupBase.h"
#include "game/ui/ItemDailyReward.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

#include <vector>

class DataReward;

// The daily reward calendar: one card per day, and the claim of today's
// reward, once (or twice over for a rewarded video).
class PopupDailyReward : public PopupBase {
public:
    rt::Ref<rt::Button> btnClose;
    rt::Ref<rt::Button> btnClaimAds;
    rt::Ref<rt::Button> btnClaim;
    std::vector<rt::Ref<ItemDailyReward>> itemListReward;  // one per day, in order
    DataReward* dataReward = nullptr;
    bool canClaimReward = false;
    DailyRewardData* claimReward = nullptr;

    // Whether a day's reward can be claimed now: the home screen's calendar
    // control is there exactly while this holds.
    static bool HasRewardToClaim();

    // Hidden; close, claim and video claim attached; the video's reward is paid here.
    void OnInit() override;
    // Rebuilds the cards, then shows.
    void OnShow() override;
    // Hidden, and the home screen's calendar control brought up to date.
    void OnHide() override;
    // Visible: the key closes it.
    bool OnBack() override;
    void UpdateReward();
    // Pays the day times `multi`, marks it claimed, closes.
    void ClaimReward(int multi);
    // The video claim: the day paid twice once the video's reward arrives.
    void ClaimAds();
};
