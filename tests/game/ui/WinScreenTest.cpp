/*
 * Plays the win screen inside a game world stepped by hand and checks what it shows, what it pays
 * and what it leaves in the shop and the save. A helper writes the finished level's result into
 * the game and then shows the screen; the tests run time forward, press buttons and compare
 * labels, gold and outfit progress. Buttons, the outfit card and payments arrive after delays, so
 * each check depends on the time run before it. Wins within one test build on the same wallet and
 * shop. The last suite quits the app with the screen open and reads the stored data back.
 */
#include "ScreensWorld.h"

#include "game/data/NewDataShop.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/runner/PlayerEntity.h"

#include <set>
#include <string>
#include <vector>

namespace {

struct WinScreenTest : ScreensWorld {
    // The level before `levelId` is won by `crowd` survivors with bonus
    // factor `factor` (a bonus level counts the crowd on the road instead).
    void Win(int levelId, int crowd, float factor, bool bonus = false) {
        // The finished level's state is written before the screen is shown at the end, so that the
        // screen opens on this result and not on the previous one.
        LevelData().SetCurrentLevelId(levelId);
        game->cachedIsBonusLevel = bonus;
        game->cachedEnemiesTotal = 40;
        game->coinFactor = factor;
        // Empties the crowd left by an earlier win in the same test, which would otherwise add to
        // a bonus level's count.
        player->entitiesList.clear();
        if (bonus)
            for (int i = 0; i < crowd; ++i)
                player->entitiesList.emplace_back(PoolManager::Instance()
                                                      ->SpawnObject(PoolType::Player_Entity, glm::vec3(0.0f),
                                                                    glm::quat(1, 0, 0, 0), nullptr)
                                                      ->gameObject()
                                                      .GetComponent<PlayerEntity>());
        else
            fight->entityRemained = crowd;
        ui->ShowScreen<ScreenWinGame>();
    }
    int Gold() { return Wallet().GetCurrency(CurrencyType::Gold); }
    NewDataShop& Shop() { return *data->GetData<NewDataShop>(); }
    static bool Active(const rt::Ref<rt::GameObject>& object) { return object->activeSelf(); }
    // Asks for full opacity, so a popup that is still fading does not count as shown.
    bool Shown(const PopupBase& popup) const { return popup.GetCanvasGroup()->alpha() == 1.0f; }
};

// Ten survivors at three gold each make 30; a factor of 1.5 makes 45 and a bonus level 30 * 20 =
// 600. A factor of 0 leaves the 30 as it is. The null text in a case means that the factor label
// must be hidden.
TEST_F(WinScreenTest, GoldIsThreePerSurvivorTimesTheFactorAndABonusLevelPaysTwentyFold) {
    struct Case {
        float factor;
        bool bonus;
        const char* factorText;
        int total;
    };
    // No factor (a castle, no cube reached) shows none: "x0" would read as paying nothing.
    for (const Case& c : std::vector<Case>{{0.0f, false, nullptr, 30}, {1.5f, false, "x1.5", 45}, {0.0f, true, "x20", 600}}) {
        Win(4, 10, c.factor, c.bonus);
        EXPECT_EQ(win->tmpLevel->text(), "LEVEL 3");
        // Ten survivors read as 9 here but as +10 on the coin label: the two differ by one.
        EXPECT_EQ(win->tmpEntity->text(), "9/40");
        EXPECT_EQ(win->tmpCoin->text(), "+10");
        EXPECT_EQ(Active(win->goFactor), c.factorText != nullptr) << c.factor;
        if (c.factorText) {
            EXPECT_EQ(win->tmpFactor->text(), c.factorText);
        }
        EXPECT_EQ(win->tmpCoinNormal->text(), "COLLECT <color=yellow>" + std::to_string(c.total) + "</color>");
        EXPECT_TRUE(Active(win->normalAdsGroup)) << "level id 4 offers the fixed x3";
        EXPECT_FALSE(Active(win->specialAdsGroup));
        EXPECT_EQ(win->tmpCoinAds_Normal->text(), "+" + std::to_string(3 * c.total));
        ui->HideScreen<ScreenWinGame>();
    }
}

TEST_F(WinScreenTest, CollectPaysThePlainAmountOnceThenGoesHomeOrWithThreeKeysToTheKeyBox) {
    for (const int keys : {2, 3}) {
        PlayerData().SetKeyCollect(keys);
        // Hidden beforehand, so that finding it showing later proves the claim opened it.
        ui->HideScreen<ScreenHome>();
        const int before = Gold();
        Win(4, 10, 1.5f);
        EXPECT_FALSE(win->btnNext->gameObject().activeSelf()) << "collect waits three seconds";
        Run(3.0f);
        ASSERT_TRUE(win->btnNext->gameObject().activeSelf());
        Press(win->btnNext.get());
        Run(0.8f);  // the coin's flight and the pause after it
        EXPECT_EQ(Gold(), before + 45);
        EXPECT_FALSE(win->isShowing);
        EXPECT_EQ(levels.loads.back(), 4) << "the next level is loaded";
        EXPECT_EQ(home->isShowing, keys == 2);
        EXPECT_EQ(Shown(*keyBox), keys == 3);
        // Claims again at three times the amount on a screen already closed; if it counted, gold
        // would rise by another 135.
        win->OnClaim(3);
        Run(0.8f);
        EXPECT_EQ(Gold(), before + 45) << "a second claim pays nothing";
        // Closes the key box that the three-key pass opened.
        ui->HidePopup<PopupOpenBox>();
    }
}

// The samples pin the zones without fixing their exact borders: 5 holds out to 4 degrees on either
// side, 3 covers 10 to 14, 2 covers 17 to 20, and 23 has dropped to 1.
TEST_F(WinScreenTest, NeedleMultiplierByAngle) {
    for (const auto& [angle, multiplier] : std::vector<std::pair<float, int>>{
             {3.0f, 5}, {-10.0f, 3}, {17.0f, 2}, {23.0f, 1}, {4.0f, 5}, {20.0f, 2}, {-4.0f, 5}, {14.0f, 3}})
        EXPECT_EQ(ScreenWinGame::GetSpinValue(angle), multiplier) << angle << " degrees";
}

// Each band drawn on the dial, at its middle, names the multiplier the
// needle reads there, so the picture agrees with the payout.
TEST_F(WinScreenTest, EachBandOfTheDialNamesTheMultiplierTheNeedleReadsOnIt) {
    rt::Transform* dial = win->specialAdsGroup->transform().Find("Dial");
    ASSERT_NE(dial, nullptr);
    int bands = 0;
    for (rt::Transform* child : dial->children()) {
        const std::string name = child->gameObject().name();
        // Takes names such as "x5" and passes over the dial's other children.
        if (name.size() != 2 || name[0] != 'x') continue;
        ++bands;
        const float middle = child->localEulerAngles().z;
        // Wrapping gives the signed angle that the lookup expects: a band reported at 350 degrees
        // is read at -10, which is 3.
        EXPECT_EQ("x" + std::to_string(ScreenWinGame::GetSpinValue(FrameworkUtility::WrapAngle(middle))), name)
            << middle << " degrees";
    }
    // Fits one x5 band with x3, x2 and x1 on both sides. The count also keeps the test from
    // passing when no child matched.
    EXPECT_EQ(bands, 7);
}

TEST_F(WinScreenTest, TheNeedleOfferFollowsTheNeedleAndAVideoPaysTheMultiplierItStoppedOn) {
    Win(2, 10, 0.0f);  // level id 2: the needle
    EXPECT_TRUE(Active(win->specialAdsGroup));
    EXPECT_FALSE(Active(win->normalAdsGroup));
    Run(0.1f);
    std::set<int> seen;
    for (int frame = 0; frame < 90; ++frame) {
        app.Step();
        const float angle = FrameworkUtility::WrapAngle(win->tfHand->localEulerAngles().z);
        // The swing stays within 25 degrees of upright; the small extra allows for float rounding.
        ASSERT_LE(std::abs(angle), 25.0f + 1e-3f);
        EXPECT_EQ(win->multiply, ScreenWinGame::GetSpinValue(angle)) << angle;
        // Ten survivors without a factor are worth 30, so the label moves between +30 and +150
        // with the needle.
        EXPECT_EQ(win->tmpCoinAds_Special->text(), "+" + std::to_string(win->multiply * 30));
        seen.insert(win->multiply);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 5})) << "one swing crosses every zone";

    Press(win->btnWatchAds_Special.get());
    // Read after the press, because this is the value the payment must use however long the video
    // lasts.
    const int frozen = win->multiply;
    const float stoppedAt = win->tfHand->localEulerAngles().z;
    EXPECT_EQ(video.shown, 1);
    Run(0.5f);
    EXPECT_EQ(win->tfHand->localEulerAngles().z, stoppedAt) << "the needle stops for the video";
    const int before = Gold();
    // Reports the video as watched by hand; the gold lands only after the coin's flight that
    // follows.
    data->OnShowRewardedAdsComplete();
    Run(0.8f);
    EXPECT_EQ(Gold(), before + frozen * 30);
}

TEST_F(WinScreenTest, OutfitProgressByLevelIdAndACompleteOutfitIsOfferedASecondLater) {
    // A long list of candidates, so a draw never runs out of them.
    win->chestList.clear();
    for (int set = 101; set <= 112; ++set) win->chestList.push_back(static_cast<AccessoryType>(set));
    // Indexed by level id minus 2. The first outfit fills in halves, later ones in fifths, so
    // outfits complete at ids 3, 8, 13, 18 and 23.
    const std::vector<int> percents = {50, 100, 20, 40, 60, 80, 100, 20, 40, 60, 80,
                                       100, 20, 40, 60, 80, 100, 20, 40, 60, 80, 100};
    for (int id = 2; id <= 24; ++id) {
        Win(id, 10, 0.0f);
        Run(0.6f);
        // Must leave before the lookup below: the list has 22 entries, for ids 2 to 23, and id 24
        // would read past its end.
        if (id == 24) {
            EXPECT_FALSE(Active(win->reward_GO)) << "no outfits past level id 23";
            break;
        }
        const int percent = percents[static_cast<std::size_t>(id - 2)];
        ASSERT_TRUE(Active(win->reward_GO)) << "level id " << id;
        EXPECT_EQ(win->tmpPercent->text(), std::to_string(percent) + "%") << "level id " << id;
        EXPECT_FLOAT_EQ(win->imgIcon->fillAmount(), percent / 100.0f) << "level id " << id;
        const AccessoryType outfit = Shop().newShopSave->lastAccessory;
        if (percent < 100) {
            EXPECT_FLOAT_EQ(Shop().newShopSave->accessoriesProgress[outfit], percent / 100.0f) << "level id " << id;
            EXPECT_FALSE(Shown(*reward));
        } else {
            // Only 0.6 seconds have run since the screen opened; the next 0.5 bring it to 1.1,
            // past the delay.
            EXPECT_FALSE(Shown(*reward)) << "the offer waits a second";
            Run(0.5f);
            ASSERT_TRUE(Shown(*reward)) << "level id " << id;
            EXPECT_EQ(reward->type, outfit);
            EXPECT_FALSE(win->cvGroup->blocksRaycasts()) << "the win screen steps aside";
            // Claims the first outfit and turns down the later ones. Both answers must give the
            // win screen its input back and clear the card, but only the claim unlocks.
            Press(id == 3 ? reward->btnClaimNormal.get() : reward->btnLoseIt.get());
            EXPECT_EQ(Shop().IsUnlocked(outfit), id == 3);
            EXPECT_TRUE(win->cvGroup->blocksRaycasts());
            EXPECT_FALSE(Active(win->reward_GO)) << "the settled outfit stays on the card, level id " << id;
        }
        ui->HideScreen<ScreenWinGame>();
    }
}

// Was: a new outfit was drawn from the candidates left after dropping the
// last one chosen, and with none left the draw failed.
TEST_F(WinScreenTest, WithEveryCandidateUsedUpNoProgressIsShownAndTheScreenStillPays) {
    // The only candidate is also the last one chosen, so dropping it leaves the draw with an empty
    // list.
    win->chestList = {AccessoryType::SET_9};
    Shop().UpdateLastAccessoryType(AccessoryType::SET_9);
    Win(4, 10, 0.0f);
    Run(0.6f);
    EXPECT_FALSE(Active(win->reward_GO));
    EXPECT_TRUE(win->chestList.empty());
    // HAT is what the shop answers here when no outfit is in progress.
    EXPECT_EQ(Shop().GetProgressingAccessory(), AccessoryType::HAT);
    ui->HideScreen<ScreenWinGame>();

    const int before = Gold();
    // A second win starts with the list already empty and must still pay 10 * 3 = 30 and lead
    // home.
    Win(5, 10, 0.0f);
    EXPECT_FALSE(Active(win->reward_GO));
    Run(3.0f);
    Press(win->btnNext.get());
    Run(0.8f);
    EXPECT_EQ(Gold(), before + 30);
    EXPECT_TRUE(home->isShowing);
}

// Was: a new outfit could be drawn from those already won, and its first
// fifth of progress locked it again.
TEST_F(WinScreenTest, ANewOutfitIsNeverOneAlreadyWon) {
    win->chestList.clear();
    for (int set = 101; set <= 112; ++set) {
        win->chestList.push_back(static_cast<AccessoryType>(set));
        // Leaves 112 as the one outfit not won, so the result of the draw is certain and not a
        // matter of luck.
        if (set < 112) Shop().Unlock(static_cast<AccessoryType>(set));
    }
    Win(4, 10, 0.0f);
    Run(0.6f);
    EXPECT_TRUE(Active(win->reward_GO));
    EXPECT_EQ(Shop().GetProgressingAccessory(), AccessoryType::SET_12) << "the one not won yet";
    ui->HideScreen<ScreenWinGame>();

    Shop().Unlock(AccessoryType::SET_12);
    Win(5, 10, 0.0f);
    Run(0.6f);
    EXPECT_FALSE(Active(win->reward_GO)) << "every outfit won: nothing to fill";
    // Checks the whole range again, since starting progress on a won outfit would show up as a
    // lost unlock.
    for (int set = 101; set <= 112; ++set) EXPECT_TRUE(Shop().IsUnlocked(static_cast<AccessoryType>(set))) << set;
}

}  // namespace

// Closing the game on the win screen: the level it passed is saved with the
// gold it shows (a claim under way at what was claimed, else the plain amount).
struct WinScreenQuitTest : WinScreenTest, ::testing::WithParamInterface<bool> {};

TEST_P(WinScreenQuitTest, AGameClosedOnTheWinScreenIsPaidWhatItShowsWithTheLevelItPassed) {
    const bool claimed = GetParam();
    // Opens the store anew on each call, so it sees what has been saved and not what the game
    // holds in memory.
    const auto stored = [this](const char* key) { return *rt::SaveStore::Open(folder.path())->Read(key); };
    const int before = Gold();
    const int storedLevel = stored("DataLevel")["currentLevelId"];
    data->HoldSaves();  // so that only the save at quit can land what the screen owes
    Win(4, 10, 1.5f);
    if (claimed) {
        win->OnClaim(3);
        // Shorter than the 0.8 seconds the other tests allow for a payment, so the claim is still
        // unfinished at quit.
        Run(0.2f);  // the coin is still on its way
    }
    // Shows that the new level has not been saved yet, so the values read after quitting must come
    // from the quit itself.
    EXPECT_EQ(stored("DataLevel")["currentLevelId"], storedLevel);
    app.Quit();
    EXPECT_EQ(stored("DataLevel")["currentLevelId"], 4);
    // The plain amount is 10 * 3 * 1.5 = 45, and the claim under way was for three times that,
    // 135.
    EXPECT_EQ(stored("DataCurrency")["dataList"][1], before + (claimed ? 135 : 45));
}

INSTANTIATE_TEST_SUITE_P(Claim, WinScreenQuitTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "ClaimUnderWay" : "Unclaimed");
                         });
