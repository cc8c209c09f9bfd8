/*
 * Checks the popup that offers an outfit over the win screen: which ways out it gives at a level
 * id, and what each does to the shop save and to the screen beneath. A test calls Offer to put
 * both up, taps a button, then reads the saved shop data and the two canvas groups. The video path
 * has two halves: the tap starts a fake video, and the outfit comes with the completion call that
 * the test makes on data.
 */
#include "PopupWorld.h"

#include "game/data/DataLevel.h"
#include "game/data/NewDataShop.h"
#include "game/prefabs/RewardPopupLayouts.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/ui/PopupReward.h"
#include "game/ui/ScreenWinGame.h"

namespace {

class RewardPopupTest : public PopupWorld {
protected:
    ScreenWinGame* win = AddScreen<ScreenWinGame>();
    PopupReward* popup = AddPopup(BuildPopupReward(canvas->transform()));
    static constexpr AccessoryType kOutfit = AccessoryType::SET_9;

    // The member initialisers above run before this body, so the screen and the popup exist by the
    // time Init is called.
    RewardPopupTest() { Init(); }

    // The win screen is up and the outfit of this level is complete.
    void Offer(int levelId) {
        Get<DataLevel>().SetCurrentLevelId(levelId);
        FrameworkUtility::SetActive(win->cvGroup.get(), true, 0.0f);
        manager->ShowPopup<PopupReward>()->SetType(kOutfit);
        app.Step();
    }
    // Full alpha alone is not enough: a win screen that is drawn but takes no touches would still
    // leave the player stuck.
    bool WinUsable() const { return win->cvGroup->alpha() == 1.0f && win->cvGroup->blocksRaycasts(); }
    bool PopupShown() const { return popup->GetCanvasGroup()->alpha() == 1.0f; }
    static bool Visible(const rt::Ref<rt::Button>& button) { return button->gameObject().activeSelf(); }
    NewDataShop& Shop() { return Get<NewDataShop>(); }
    bool Worn() { return Shop().newShopSave->currentAccessory == kOutfit; }
};

TEST_F(RewardPopupTest, TheFirstOutfitsAreFreeAndLaterOnesCostAVideoOrAreLetGo) {
    // Ids 3 and 4 stand on either side of the boundary: 3 still gives the free claim, 4 asks for
    // the video or for letting go.
    for (const int id : {2, 3, 4, 8, 13}) {
        Offer(id);
        EXPECT_EQ(Visible(popup->btnClaimNormal), id <= 3) << "level id " << id;
        EXPECT_EQ(Visible(popup->btnClaimAds), id > 3) << "level id " << id;
        EXPECT_EQ(Visible(popup->btnLoseIt), id > 3) << "level id " << id;
        EXPECT_FALSE(WinUsable()) << "the win screen steps aside";
        popup->OnHide();
    }
}

TEST_F(RewardPopupTest, TheFreeClaimUnlocksAndWearsTheOutfitAndReturnsToTheWinScreen) {
    Offer(3);
    Tap(*popup->btnClaimNormal);
    EXPECT_TRUE(Shop().IsUnlocked(kOutfit));
    EXPECT_TRUE(Worn());
    EXPECT_EQ(Shop().newShopSave->shopCategoryType, ShopCategoryType::CHEST);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(WinUsable());
}

TEST_F(RewardPopupTest, LettingGoLosesTheProgressAndReturnsToTheWinScreen) {
    // Some progress has to be there first, or the check for 0.0 below would pass with nothing
    // lost.
    Shop().UpdatePercent(kOutfit, 0.8f);
    Offer(8);
    Tap(*popup->btnLoseIt);
    EXPECT_EQ(Shop().newShopSave->accessoriesProgress[kOutfit], 0.0f);
    EXPECT_FALSE(Shop().IsUnlocked(kOutfit));
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(WinUsable());
}

// Was: the popup hid itself at once while the win screen waited for the
// reward, so a missing or cut-short video left the player facing nothing.
TEST_F(RewardPopupTest, AVideoThatCannotPlayOrIsClosedEarlyLeavesTheOfferToTakeOrLetGo) {
    Offer(8);
    video.ready = false;
    Tap(*popup->btnClaimAds);
    EXPECT_EQ(video.shown, 0);
    EXPECT_TRUE(PopupShown()) << "no video: the offer stays";

    video.ready = true;
    Tap(*popup->btnClaimAds);
    EXPECT_EQ(video.shown, 1);
    Run(0.5f);  // the video is closed before its end: no reward
    EXPECT_TRUE(PopupShown()) << "the player still has the choice";
    EXPECT_FALSE(Shop().IsUnlocked(kOutfit));

    Tap(*popup->btnClaimAds);
    // This call plays the part of a video watched to its end; the two taps before it, without such
    // a call, left the outfit locked.
    data->OnShowRewardedAdsComplete();
    EXPECT_TRUE(Shop().IsUnlocked(kOutfit));
    EXPECT_TRUE(Worn());
    EXPECT_EQ(Shop().newShopSave->shopCategoryType, ShopCategoryType::CHEST);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(WinUsable());
}

TEST_F(RewardPopupTest, AfterAVideoIsRefusedLettingGoStillBringsTheWinScreenBack) {
    Offer(9);
    video.ready = false;
    Tap(*popup->btnClaimAds);
    Tap(*popup->btnLoseIt);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(WinUsable());
}

}  // namespace
