/*
 * Runs the daily reward popup in a headless app with a clock the test sets, and checks which cards
 * can be claimed, what a claim pays and when the popup closes. A later day is played by moving the
 * clock and reloading the reward data, after which the popup is shown again so that its cards are
 * redrawn. Payouts are read from the currency data as differences from a starting balance.
 */
#include "PopupWorld.h"

#include "game/data/DataCurrency.h"
#include "game/data/DataReward.h"
#include "game/prefabs/RewardPopupLayouts.h"
#include "game/ui/PopupDailyReward.h"

#include <string>
#include <vector>

namespace {

class DailyRewardPopupTest : public PopupWorld {
protected:
    // This initialiser runs after the PopupWorld constructor has made the canvas and the manager,
    // and before the body below calls Init(), so the popup is already in arrPopups when the
    // manager initialises.
    PopupDailyReward* popup = AddPopup(BuildPopupDailyReward(canvas->transform()));

    DailyRewardPopupTest() { Init(); }

    // A later start of the app on `day`: the calendar moves on by the date.
    void StartOn(const rt::DateTime& day) {
        // DataManager's clock returns `now`, so the date has to change before InitData() runs.
        now = day;
        Get<DataReward>().InitData();
    }
    // "C" claimed, "H" claimable (highlighted), "L" locked, per card.
    std::string Looks() const {
        std::string looks;
        for (const auto& card : popup->itemListReward) {
            // The three flags add up to the number of looks switched on. The letter below takes
            // the first that is on, so without this sum a card with two looks would pass as one.
            const int shown = card->goClaimed->activeSelf() + card->goHighLight->activeSelf() + card->goLocked->activeSelf();
            EXPECT_EQ(shown, 1) << "one look per card";
            looks += card->goClaimed->activeSelf() ? 'C' : card->goHighLight->activeSelf() ? 'H' : 'L';
            EXPECT_EQ(card->CanClaim(), card->goHighLight->activeSelf());
        }
        return looks;
    }
    int Gold() { return Get<DataCurrency>().GetCurrency(CurrencyType::Gold); }
    bool Shown() const { return popup->GetCanvasGroup()->alpha() == 1.0f; }
};

TEST_F(DailyRewardPopupTest, CardsShowTheirDayAmountAndLookThroughTheWeek) {
    EXPECT_TRUE(PopupDailyReward::HasRewardToClaim());
    manager->ShowPopup<PopupDailyReward>();
    EXPECT_EQ(Looks(), "HLLLLLL");
    EXPECT_EQ(popup->itemListReward[0]->tmpDay->text(), "DAY 1");
    EXPECT_EQ(popup->itemListReward[6]->tmpDay->text(), "DAY 7");
    EXPECT_EQ(popup->itemListReward[6]->tmpValue->text(), "1,000");
    EXPECT_TRUE(popup->btnClaim->gameObject().activeSelf());
    EXPECT_TRUE(popup->btnClaimAds->gameObject().activeSelf());

    struct Case {
        rt::DateTime start;
        bool claim;
        const char* looks;
    };
    // The rows share one save and must stay in this order. The last row highlights the third card
    // because two days were claimed before it, however many days have passed.
    const std::vector<Case> days = {
        {{2026, 3, 14, 23, 59, 0}, true, "CLLLLLL"},   // day 1 claimed late in the evening
        {{2026, 3, 15, 0, 1, 0}, false, "CHLLLLL"},    // a new calendar day two minutes later
        {{2026, 3, 15, 12, 0, 0}, true, "CCLLLLL"},    // day 2 claimed: the same day offers nothing
        {{2026, 3, 15, 18, 0, 0}, false, "CCLLLLL"},
        {{2026, 3, 18, 9, 0, 0}, false, "CCHLLLL"},    // three days later: one step only
    };
    for (const Case& day : days) {
        StartOn(day.start);
        manager->ShowPopup<PopupDailyReward>();
        if (day.claim) Tap(*popup->btnClaim);
        // A claim closes the popup, so it is shown again to draw the cards as they stand
        // afterwards.
        manager->ShowPopup<PopupDailyReward>();
        EXPECT_EQ(Looks(), day.looks) << day.start.ToIso();
        EXPECT_EQ(popup->btnClaim->gameObject().activeSelf(), std::string(day.looks).find('H') != std::string::npos);
        EXPECT_EQ(PopupDailyReward::HasRewardToClaim(), popup->canClaimReward);
    }
}

TEST_F(DailyRewardPopupTest, ClaimingPaysTheDayOnceAndClosesAndTheVideoClaimPaysItThreeTimes) {
    std::vector<std::string> placements;
    DataManager::OnRewardedAdRequested.AddListener(
        [&placements](const std::string& placement, bool) { placements.push_back(placement); });
    const int start = Gold();
    manager->ShowPopup<PopupDailyReward>();
    Tap(*popup->btnClaim);
    EXPECT_EQ(Gold(), start + 100);
    EXPECT_FALSE(Shown());
    manager->ShowPopup<PopupDailyReward>();
    EXPECT_FALSE(popup->canClaimReward);
    // Called directly, past the buttons, so the refusal has to come from the claim itself.
    popup->ClaimReward(1);
    EXPECT_EQ(Gold(), start + 100) << "the same day pays once";

    StartOn({2026, 3, 15, 9, 0, 0});
    manager->ShowPopup<PopupDailyReward>();
    Tap(*popup->btnClaimAds);
    EXPECT_EQ(video.shown, 1);
    EXPECT_EQ(placements, std::vector<std::string>{"VIDEO_KEY_X2_X3"});
    EXPECT_EQ(data->currentAdsKey, AdType::DAILYREWARD_X3);
    EXPECT_EQ(Gold(), start + 100) << "nothing until the video pays";
    data->OnShowRewardedAdsComplete();
    // Day 2 is worth 150, so the tripled claim adds 450 to the 100 of day 1: 550 in all.
    EXPECT_EQ(Gold(), start + 100 + 3 * 150);
    EXPECT_FALSE(Shown());
    data->OnShowRewardedAdsComplete();
    EXPECT_EQ(Gold(), start + 550) << "a late second reward finds the day claimed";
}

TEST_F(DailyRewardPopupTest, TappingTodaysCardClaimsItAndALockedCardDoesNothing) {
    const int start = Gold();
    manager->ShowPopup<PopupDailyReward>();
    // Index 3 is the card of day 4, still locked on a fresh save.
    Tap(*popup->itemListReward[3]->btnClaim);
    EXPECT_EQ(Gold(), start);
    EXPECT_TRUE(Shown());
    Tap(*popup->itemListReward[0]->btnClaim);
    EXPECT_EQ(Gold(), start + 100);
    EXPECT_FALSE(Shown());
}

}  // namespace
