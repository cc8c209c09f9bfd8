/*
 * Plays five small popups in a simulated app and checks what a player would see, what lands in the
 * save and what reaches the platform. Each test shows a popup through the manager, taps its
 * controls, lets frames pass and then reads alpha, positions, colours, the log or the user data.
 * The store page opener and the quit request are static state shared with other tests, so the
 * fixture sets them before a test and resets them afterwards.
 */
#include "PopupWorld.h"

#include "game/data/DataUser.h"
#include "game/prefabs/RewardPopupLayouts.h"
#include "game/prefabs/SettingsPopupLayouts.h"
#include "game/services/AudioManager.h"
#include "game/ui/PopupDailyReward.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/PopupQuit.h"
#include "game/ui/PopupRate.h"
#include "game/ui/PopupSetting.h"

#include "engine/platform/QuitRequest.h"
#include "engine/platform/StorePage.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The popups are built by member initialisers, which run before the constructor body, so all five
// are in place when Init() is called there. The canvas they hang on belongs to the base, which is
// constructed earlier still.
class SmallPopupsTest : public PopupWorld {
protected:
    PopupDailyReward* daily = AddPopup(BuildPopupDailyReward(canvas->transform()));
    PopupSetting* setting = AddPopup(BuildPopupSetting(canvas->transform()));
    PopupRate* rate = AddPopup(BuildPopupRate(canvas->transform()));
    PopupQuit* quit = AddPopup(BuildPopupQuit(canvas->transform()));
    PopupNotification* note = AddPopup(BuildPopupNotification(canvas->transform()));
    LogCapture log;
    std::string opener = rt::StorePage::Opener();

    SmallPopupsTest() {
        rt::StorePage::SetOpener("");  // the page is only logged
        rt::QuitRequest::Clear();
        Init();
    }
    ~SmallPopupsTest() override {
        rt::StorePage::SetOpener(opener);
        rt::QuitRequest::Clear();
    }

    // Any alpha above zero counts, so a popup in the middle of a fade is still shown.
    static bool Shown(const PopupBase& popup) { return popup.GetCanvasGroup()->alpha() > 0.0f; }
    int StarsLit() const {
        return static_cast<int>(std::count_if(rate->imgArray.begin(), rate->imgArray.end(),
                                              [](const auto& star) { return star->color().r == 1.0f; }));
    }
    bool StorePageOpened() const { return log.Count("Store page: " + rate->StorePageUrl()) > 0; }
};

TEST_F(SmallPopupsTest, FiveStarsLightUpATenthApartOpenTheStoreAndCloseOnTime) {
    constexpr float kFrame = 1.0f / 60.0f;
    manager->ShowPopup<PopupRate>();
    float laterShown = -1.0f;
    // Frame 60 gives 1.0 s; the tolerance of 1.5 frames (0.025 s) lets frames 59 to 61 pass. After
    // 90 frames without the control, laterShown stays -1 and the check below fails.
    for (int frame = 1; frame <= 90 && laterShown < 0.0f; ++frame) {
        app.Step();
        if (rate->btnLater->gameObject().activeSelf()) laterShown = frame * kFrame;
    }
    EXPECT_NEAR(laterShown, 1.0f, 1.5f * kFrame) << "the later control waits a second";

    // Comes back as the first number in the log line checked at the end; the second, 4, is the
    // zero-based index of the tapped star.
    rate->level = 8;
    Tap(*rate->btnArray[4]);  // the first star lights up in the release frame
    EXPECT_EQ(StarsLit(), 1);
    // When each step of the rating is first seen, in seconds after the tap.
    std::vector<float> lit{0.0f};
    float store = -1.0f, shrink = -1.0f, hidden = -1.0f;
    // The waits add up to 1.55 s (0.4 for the stars, then 0.1, 0.9 and 0.15), so 150 frames, or
    // 2.5 s, leave room for lateness.
    for (int frame = 1; frame <= 150; ++frame) {
        app.Step();
        const float t = frame * kFrame;
        if (StarsLit() > static_cast<int>(lit.size())) lit.push_back(t);
        if (store < 0.0f && StorePageOpened()) store = t;
        if (shrink < 0.0f && rate->rate_TF->localScale().x < 1.0f) shrink = t;
        if (hidden < 0.0f && !Shown(*rate)) hidden = t;
    }
    // Each wait of the routine may end up to a frame late.
    ASSERT_EQ(lit.size(), 5u);
    // Gaps between neighbours are compared, not times since the tap, so the lateness of earlier
    // waits does not add up.
    for (std::size_t i = 1; i < lit.size(); ++i) EXPECT_NEAR(lit[i] - lit[i - 1], 0.1f, 1.5f * kFrame) << "star " << i;
    EXPECT_NEAR(store - lit.back(), 0.1f, 1.5f * kFrame) << "the store page opens after the last star";
    EXPECT_NEAR(shrink - store, 0.9f, 1.5f * kFrame) << "the board shrinks 0.9 s later";
    EXPECT_NEAR(hidden - shrink, 0.15f, 1.5f * kFrame) << "and the popup closes 0.15 s after that";
    EXPECT_TRUE(Get<DataUser>().UserSaveData().isOverFourStarsRate);
    EXPECT_EQ(log.Count("Level Rate: 8 - 4"), 1);
    EXPECT_FALSE(rate->CanShow(rate->levelsList_1.front()));
    EXPECT_FALSE(rate->CanShow(rate->levelsList_2.front()));
}

TEST_F(SmallPopupsTest, ThreeStarsStoreTheRatingWithoutTheStoreAndThePopupNeverShowsAgain) {
    const int offered = rate->currentLevelsList.front();
    EXPECT_TRUE(rate->CanShow(offered));
    EXPECT_FALSE(rate->CanShow(offered + 1000));
    manager->ShowPopup<PopupRate>();
    Tap(*rate->btnArray[2]);
    Run(2.0f);
    EXPECT_EQ(StarsLit(), 3);
    EXPECT_FALSE(StorePageOpened());
    EXPECT_FALSE(Shown(*rate));
    EXPECT_EQ(data->LoadData<bool>(PopupRate::RATED), true);
    EXPECT_TRUE(rate->CanShow(offered)) << "only four or five stars end the offers by level";

    // CanShow() still says yes for the offered level, so it is the stored rating that keeps the
    // popup hidden here.
    manager->ShowPopup<PopupRate>();
    EXPECT_FALSE(Shown(*rate)) << "rated once: never again";
    // Clearing the flag in memory first makes sure that the true seen below was loaded by
    // OnInit().
    rate->isRated = false;
    rate->OnInit();
    EXPECT_TRUE(rate->isRated) << "read back from the save";
}

TEST_F(SmallPopupsTest, BackKeyGoesToTheVisiblePopupAndOnlyToIt) {
    BackKey();
    EXPECT_FALSE(Shown(*quit));
    manager->ShowPopup<PopupSetting>();
    manager->ShowPopup<PopupQuit>();
    BackKey();
    EXPECT_FALSE(Shown(*quit)) << "the later popup first";
    EXPECT_TRUE(Shown(*setting));
    BackKey();
    EXPECT_FALSE(Shown(*setting));
    manager->ShowPopup<PopupDailyReward>();
    BackKey();
    EXPECT_FALSE(Shown(*daily));
    EXPECT_FALSE(rt::QuitRequest::Requested());

    manager->ShowPopup<PopupQuit>();
    Tap(*quit->btnYes);
    EXPECT_TRUE(rt::QuitRequest::Requested());
}

TEST_F(SmallPopupsTest, SettingsSwitchSoundAtOnceAndStoreItOnClose) {
    manager->ShowPopup<PopupSetting>();
    EXPECT_TRUE(setting->togMusic->isOn());
    Tap(*setting->togMusic);
    Tap(*setting->togSound);
    EXPECT_FALSE(AudioManager::Instance()->isMusicOn);
    EXPECT_FALSE(AudioManager::Instance()->isSoundOn);
    EXPECT_TRUE(Get<DataUser>().HasMusic()) << "stored when the popup closes";
    Tap(*setting->btnClose);
    EXPECT_FALSE(Get<DataUser>().HasMusic());
    EXPECT_FALSE(Get<DataUser>().HasSound());

    // Changes the save while the popup is closed with its toggle off, so a toggle that was not
    // read again would give itself away.
    Get<DataUser>().SetSound(true);
    manager->ShowPopup<PopupSetting>();
    EXPECT_TRUE(setting->togSound->isOn()) << "read again on every showing";
    Tap(*setting->btnRate);
    EXPECT_FALSE(Shown(*setting));
    EXPECT_TRUE(Shown(*rate));
}

TEST_F(SmallPopupsTest, NotificationSlidesInFadesOutAndRestartsWhenShownAgain) {
    manager->ShowPopup<PopupNotification>()->SetNotification("Not enough Gold.");
    EXPECT_EQ(note->rtNoti->anchoredPosition(), glm::vec2(0.0f, -500.0f));
    Run(0.5f);
    EXPECT_GT(note->rtNoti->anchoredPosition().y, -500.0f);
    manager->ShowPopup<PopupNotification>();
    EXPECT_EQ(note->rtNoti->anchoredPosition(), glm::vec2(0.0f, -500.0f)) << "a new showing starts over";
    // At 1.05 s the slide has landed exactly on its end, y = -200, and the fade has begun. The
    // fade runs on groupNoti, while the popup's own canvas group keeps it shown until the end.
    Run(1.05f);
    EXPECT_EQ(note->rtNoti->anchoredPosition().y, -200.0f);
    EXPECT_TRUE(Shown(*note)) << "fading";
    EXPECT_LT(note->groupNoti->alpha(), 1.0f);
    Run(1.0f);
    EXPECT_FALSE(Shown(*note));

    video.ready = false;
    EXPECT_FALSE(data->OnShowRewardedAds("MORE_KEY", AdType::MORE_KEY));
    EXPECT_TRUE(Shown(*note));
    EXPECT_EQ(note->tmpNoti->text(), "Ads not ready yet.");
}

}  // namespace
