/*
 * Takes the rewarded video from its load requests to the payout, on a headless app: retries after
 * failed loads, a refusal when nothing is loaded, one payment for a watched video and none for a
 * closed one. Each test builds an AdsWorld, calls StartServices, lets game time run, and then
 * reads the service, the overlay, the gold or the events kept in the save file. StartServices has
 * to come before the other helpers, since they reach the service and the overlay through
 * AdsManager::Instance().
 */
#include "game/data/DataCurrency.h"
#include "game/services/ADKeys.h"
#include "game/services/AdsAndAnalyticsServices.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedVideoOverlay.h"

#include "ServicesWorld.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/RewardedVideoService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// With no load time and a failure rate of 1, the time between two requests is the retry wait
// alone.
ServicesConfig FailingLoads() {
    ServicesConfig config = ServicesWorld::TestConfig();
    config.rewardedVideo.loadSeconds = 0.0f;
    config.rewardedVideo.failureRate = 1.0f;
    return config;
}

struct AdsWorld : ServicesWorld {
    using ServicesWorld::ServicesWorld;

    AdsManager& StartServices() {
        // Start replaces the app, so the services have to be created after it to belong to the new
        // run.
        Start();
        CreateAdsAndAnalyticsServices();
        return *AdsManager::Instance();
    }
    rt::RewardedVideoService& Service() { return *AdsManager::Instance()->rewardedVideoService(); }
    RewardedVideoOverlay& Overlay() {
        return *AdsManager::Instance()->gameObject().GetComponent<RewardedVideoOverlay>();
    }
    int Gold() { return manager().GetData<DataCurrency>()->GetCurrency(CurrencyType::Gold); }

    // Steps until the service has received `count` more load requests (or
    // `limit` seconds pass); returns the game time of the last one.
    double NextLoadRequests(int count, float limit = 100.0f) {
        // The target counts from the requests made so far, so earlier ones do not satisfy it. The
        // limit keeps the loop from hanging when no request comes; its default of 100 s leaves
        // room for the longest wait tested, 64 s.
        const int target = Service().loadRequests() + count;
        const double end = rt::Time::time() + limit;
        while (Service().loadRequests() < target && rt::Time::time() < end) app().Step();
        return rt::Time::time();
    }

    // A tap at the middle of a control, as the player's finger would.
    void Tap(rt::Component& control) {
        // Brings the layout up to date first, so the rect read next is where the control is now.
        rt::Canvas::UpdateAll();
        const rt::ScreenRect r = rt::RectTransform::Of(control.gameObject())->screenRect();
        const glm::vec2 at{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
        rt::Input::PointerDown(at);
        // Press and release each get a step of their own, so the app sees the finger go down and
        // then come up.
        app().Step();
        rt::Input::PointerUp(at);
        app().Step();
    }
};

}  // namespace

TEST(AdsManagerTest, FailedLoadsBackOffToSixtyFourSecondsAndASuccessStartsAgain) {
    AdsWorld world(FailingLoads());
    world.StartServices();
    double last = world.NextLoadRequests(1);  // the first load, once the SDK has initialised
    // The wait doubles from 2 s up to 64 s and then stays there, which the repeated 64s check. The
    // tolerance of 0.05 s is three frames at 60 a second.
    for (double expected : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0, 64.0}) {
        const double at = world.NextLoadRequests(1);
        EXPECT_NEAR(at - last, expected, 0.05);
        last = at;
    }

    // The next attempt succeeds; after it a failure waits 2 seconds again.
    rt::RewardedVideoService& service = world.Service();
    // The settings change while a 64 s wait is still running, so the request that ends this wait
    // is the first to succeed.
    service.SetSettings({.loadSeconds = 0.0f, .failureRate = 0.0f, .videoSeconds = 1.0f});
    world.NextLoadRequests(1);
    world.app().Step();
    ASSERT_TRUE(service.IsReady(AdsManager::Instance()->RW_AD_KEY));
    // Failure is switched back on before the show: the video already loaded can still play, and
    // the load that follows its closing fails.
    service.SetSettings({.loadSeconds = 0.0f, .failureRate = 1.0f, .videoSeconds = 1.0f});
    service.Show(AdsManager::Instance()->RW_AD_KEY);
    last = world.NextLoadRequests(1);  // the closed video asks for the next one, which fails
    EXPECT_NEAR(world.NextLoadRequests(1) - last, 2.0, 0.05);
}

TEST(AdsManagerTest, TheRetryWaitStandsStillWhileGameTimeDoes) {
    AdsWorld world(FailingLoads());
    world.StartServices();
    world.NextLoadRequests(1);
    rt::Time::SetTimeScale(0.0f);
    const int requests = world.Service().loadRequests();
    // Seconds counts frames and so ends even with game time frozen. NextLoadRequests measures its
    // limit in game time and would loop forever here.
    world.Seconds(10.0f);
    EXPECT_EQ(world.Service().loadRequests(), requests);
    rt::Time::SetTimeScale(1.0f);
    // The first retry is due after 2 s of game time and the one after it 4 s later, so 2.1 s lets
    // exactly one through.
    world.Seconds(2.1f);
    EXPECT_EQ(world.Service().loadRequests(), requests + 1);
}

TEST(AdsManagerTest, NothingReadyMeansNoShowRequestAndThePlayerIsTold) {
    AdsWorld world(FailingLoads());
    world.StartServices();
    world.Seconds(1.0f);
    std::vector<std::string> told;
    DataManager::OnNotifyPlayer.AddListener([&told](const std::string& text) { told.push_back(text); });

    EXPECT_FALSE(AdsManager::Instance()->CanShowRewardedAd());
    EXPECT_FALSE(world.manager().OnShowRewardedAds(ADKeys::X5_REWARD, AdType::X5_REWARD));
    world.Seconds(1.0f);

    EXPECT_FALSE(world.Service().showing());
    EXPECT_FALSE(world.Overlay().visible());
    EXPECT_EQ(told, std::vector<std::string>{"Ads not ready yet."});
    // Asking for an ad is reported as eligible even when it is refused; show_rewarded and the
    // events after it are left out because no video opened.
    EXPECT_EQ(world.EventNames("attribution"), (std::vector<std::string>{"start", "af_rewarded_ad_eligible"}));
    const auto ads = world.Events("analytics");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].kind, "ad");
    EXPECT_EQ(ads[0].name, "failed_show");
    EXPECT_EQ(ads[0].parameters, (nlohmann::json{{"adType", "rewarded_video"}, {"placement", "X5_REWARD"}}));
}

TEST(AdsManagerTest, AWatchedVideoPaysThePlacementsRewardOnceAndTheNextVideoLoads) {
    AdsWorld world;
    world.StartServices();
    world.Seconds(1.0f);
    ASSERT_TRUE(AdsManager::Instance()->CanShowRewardedAd());
    const int gold = world.Gold();

    EXPECT_TRUE(world.manager().OnShowRewardedAds(ADKeys::ADD_SKIN_PRICE, AdType::ADD_SKIN_PRICE));
    world.app().Step();
    EXPECT_TRUE(world.Overlay().visible());
    EXPECT_EQ(world.Overlay().countdownText()->text(), "Reward in 3 s");
    // The video lasts 3 s: at about 2.5 s nothing has been paid, and a second later the 500 gold
    // is there.
    world.Seconds(2.5f);
    EXPECT_EQ(world.Gold(), gold);  // not before the video has played
    world.Seconds(1.0f);
    EXPECT_EQ(world.Gold(), gold + 500);
    world.app().Step();
    EXPECT_FALSE(world.Overlay().visible());
    // Long enough for a second payment to show itself, and for the next video to finish its load
    // of half a second.
    world.Seconds(10.0f);
    EXPECT_EQ(world.Gold(), gold + 500);
    EXPECT_TRUE(AdsManager::Instance()->CanShowRewardedAd());  // the next one is ready

    // The whole list is compared, so the order counts and a repeated event would fail the test.
    EXPECT_EQ(world.EventNames("attribution"),
              (std::vector<std::string>{"start", "af_rewarded_ad_eligible", "show_rewarded", "af_rewarded_api_called",
                                        "af_rewarded_ad_displayed"}));
    const auto ads = world.Events("analytics");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].name, "show");
    EXPECT_EQ(ads[0].parameters["placement"], "ADD_SKIN_PRICE");
}

TEST(AdsManagerTest, AVideoClosedEarlyPaysNothingAndTheScreenStaysAsItWas) {
    AdsWorld world;
    world.StartServices();
    world.Seconds(1.0f);
    int revived = 0;
    world.manager().SetRewardHandler(AdType::LEVEL_CONTINUE, [&revived] { ++revived; });

    ASSERT_TRUE(world.manager().OnShowRewardedAds(ADKeys::LEVEL_CONTINUE, AdType::LEVEL_CONTINUE));
    world.Seconds(1.0f);
    RewardedVideoOverlay& overlay = world.Overlay();
    // The tap on the panel is the click that ends up as the second analytics event; the tap on the
    // close button then ends the video well before its 3 s are over.
    world.Tap(*overlay.gameObject().transform().Find("Rewarded Video Overlay")->Find("Panel"));
    world.Tap(*overlay.closeButton());
    EXPECT_FALSE(world.Service().showing());
    // Outlasts what was left of the video, so a reward paid late would still be counted.
    world.Seconds(5.0f);

    EXPECT_EQ(revived, 0);
    EXPECT_FALSE(overlay.visible());
    EXPECT_TRUE(AdsManager::Instance()->CanShowRewardedAd());  // closing asked for the next video
    const auto ads = world.Events("analytics");
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[1].name, "clicked");
    EXPECT_EQ(ads[1].parameters["placement"], AdsManager::Instance()->RW_AD_KEY);  // the unit, not the placement
}
