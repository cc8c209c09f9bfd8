/*
 * Checks the popup where keys open prize boxes: the shuffled grid, the spending of keys, the lock
 * once they run out, refills by video and the way home. The fixture saves three keys and shows the
 * popup, and tests then tap boxes as a finger would. A key spent must show in three places that
 * have to agree: the popup's count, the saved player data and the key icons.
 */
#include "PopupWorld.h"

#include "game/data/DataCurrency.h"
#include "game/data/DataPlayer.h"
#include "game/prefabs/RewardPopupLayouts.h"
#include "game/ui/PopupOpenBox.h"
#include "game/ui/ScreenHome.h"

#include <algorithm>

namespace {

class KeyBoxTest : public PopupWorld {
protected:
    // Screen and popup are both added before Init runs in the constructor body, since that call
    // sets up what the manager already holds.
    ScreenHome* home = AddScreen<ScreenHome>();
    PopupOpenBox* popup = AddPopup(BuildPopupOpenBox(canvas->transform()));

    KeyBoxTest() {
        Init();
        // Saved before the showing, which takes its number of keys from the player data.
        Get<DataPlayer>().SetKeyCollect(3);
        manager->ShowPopup<PopupOpenBox>();
        app.Step();
    }

    // Follows the order of boxList, not that of the grid, and gives null once all are open.
    Box* NextClosedBox() const {
        for (const auto& box : popup->boxList)
            if (!box->IsOpened()) return box.get();
        return nullptr;
    }
    int OpenedCount() const {
        return static_cast<int>(std::count_if(popup->boxList.begin(), popup->boxList.end(),
                                              [](const auto& box) { return box->IsOpened(); }));
    }
    int KeysShown() const {
        return static_cast<int>(std::count_if(popup->keys.begin(), popup->keys.end(),
                                              [](const auto& key) { return key->activeSelf(); }));
    }
    // Taps closed boxes with a finger; returns the gold they hold.
    int OpenBoxes(int count) {
        int gold = 0;
        for (int i = 0; i < count; ++i) {
            Box* box = NextClosedBox();
            gold += box->value;
            Tap(*box->btnBox);
        }
        return gold;
    }
    float CloseAlpha() const { return popup->btnClose_cvg->alpha(); }
};

TEST_F(KeyBoxTest, EveryShowingNamesNineBoxesInListOrderBeforeShufflingAndShowsThemReversed) {
    // The fixture has made the first showing; the second pass checks the one made at the end of
    // the first, after a new shuffle.
    for (int showing = 0; showing < 2; ++showing) {
        ASSERT_EQ(popup->boxList.size(), 9u);
        const auto& values = popup->boxValues;
        for (const auto& box : popup->boxList) {
            // A box's name keeps its place in boxValues from before the shuffle: the value at
            // index 0 belongs to "Box 1". The search stops at the first match, so it relies on the
            // values being different.
            const auto index = std::find(values.begin(), values.end(), box->value) - values.begin();
            EXPECT_EQ(box->gameObject().name(), "Box " + std::to_string(index + 1)) << "value " << box->value;
        }
        const auto& shown = popup->box_Container->children();
        // The first grid cell holds boxList[8] and the last holds boxList[0].
        for (std::size_t i = 0; i < 9; ++i)
            EXPECT_EQ(shown[i], &popup->boxList[8 - i]->transform()) << "the grid shows the shuffled list reversed";
        const Box* first = popup->boxList.front().get();
        manager->ShowPopup<PopupOpenBox>();
        app.Step();
        EXPECT_NE(std::find(popup->boxList.begin(), popup->boxList.end(), rt::Ref<Box>(const_cast<Box*>(first))),
                  popup->boxList.end())
            << "the same nine boxes come back";
    }
}

TEST_F(KeyBoxTest, ThreeKeysOpenThreeBoxesThenTheLockKeepsTheRestShutAndTheCloseControlFadesIn) {
    EXPECT_EQ(KeysShown(), 3);
    EXPECT_FALSE(popup->lock_GO->activeSelf());
    EXPECT_FALSE(popup->btnKeysAds->activeSelf());
    EXPECT_EQ(CloseAlpha(), 0.0f);

    const int before = Get<DataCurrency>().GetCurrency(CurrencyType::Gold);
    int gold = 0;
    // The loop variable is the number of keys left after the tap: 2, 1, then 0.
    for (int key = 2; key >= 0; --key) {
        gold += OpenBoxes(1);
        EXPECT_EQ(popup->CurrentKey(), key);
        EXPECT_EQ(Get<DataPlayer>().KeyCollect(), key) << "each box spends a saved key";
        EXPECT_EQ(KeysShown(), key);
    }
    EXPECT_TRUE(popup->lock_GO->activeSelf());
    EXPECT_TRUE(popup->btnKeysAds->activeSelf());

    // Long enough for the coins to land, yet too short for the close control to finish its fade,
    // which the 2 s further down complete.
    Run(1.2f);
    EXPECT_EQ(Get<DataCurrency>().GetCurrency(CurrencyType::Gold), before + gold) << "the coins have landed";
    EXPECT_GT(CloseAlpha(), 0.0f);
    EXPECT_LT(CloseAlpha(), 1.0f) << "still fading in";

    Box* shut = NextClosedBox();
    Tap(*shut->btnBox);
    EXPECT_FALSE(shut->IsOpened()) << "the lock takes the touch";
    EXPECT_EQ(OpenedCount(), 3);
    EXPECT_EQ(Get<DataPlayer>().KeyCollect(), 0);
    Run(2.0f);
    EXPECT_EQ(CloseAlpha(), 1.0f);
}

TEST_F(KeyBoxTest, TwoVideoRefillsGiveThreeKeysEachAndThenNoMoreAreOffered) {
    // Three keys at the start and two refills of three make nine, exactly enough for the whole
    // grid.
    for (int refill = 1; refill <= 2; ++refill) {
        OpenBoxes(3);
        ASSERT_TRUE(popup->btnKeysAds->activeSelf());
        Tap(*popup->btnKeysAds->GetComponent<rt::Button>());
        EXPECT_EQ(video.shown, refill);
        // The fake video pays nothing by itself; this call delivers the reward.
        data->OnShowRewardedAdsComplete();
        EXPECT_EQ(popup->CurrentKey(), 3);
        EXPECT_EQ(popup->AdsCount(), refill);
        EXPECT_EQ(Get<DataPlayer>().KeyCollect(), 3) << "saved as three";
        EXPECT_EQ(KeysShown(), 3);
        EXPECT_FALSE(popup->lock_GO->activeSelf());
        EXPECT_FALSE(popup->btnKeysAds->activeSelf());
        EXPECT_EQ(CloseAlpha(), 0.0f) << "hidden at once while keys are left";
    }
    OpenBoxes(3);
    EXPECT_EQ(OpenedCount(), 9);
    EXPECT_TRUE(popup->lock_GO->activeSelf());
    EXPECT_FALSE(popup->btnKeysAds->activeSelf()) << "two refills a showing";
}

TEST_F(KeyBoxTest, ContinueHidesTheBoxAndReturnsHome) {
    OpenBoxes(3);
    // Gives the close control time to fade in before it is tapped.
    Run(3.1f);
    Tap(*popup->btnClose_cvg->gameObject().GetComponent<rt::Button>());
    EXPECT_EQ(popup->GetCanvasGroup()->alpha(), 0.0f);
    EXPECT_TRUE(home->isShowing);
}

}  // namespace
