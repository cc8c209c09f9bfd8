/*
 * Plays a simulated rewarded video service frame by frame and compares the exact sequence of
 * events it raises. Calls such as Load and Show only change the service's state; the matching
 * listeners run in a later frame, so the tests step frames before looking at the event list. The
 * usual path is Initialize, a frame, Load, the loading time, then Show, and a reward comes only if
 * the video runs to its end.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/RewardedVideoService.h"
#include "tests/support/RoutineFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rt;

namespace {

const std::string kUnit = "0123456789abcdef";

// A service in a headless world that writes down every event it raises.
struct RewardedVideoServiceTest : ::testing::Test {
    test::RoutineFrames frames;
    RewardedVideoService* service = nullptr;
    std::vector<std::string> events;

    // No loads fail by default and the times are short, so a test that wants failures has to
    // replace the settings.
    void SetUp() override {
        service = GameObject::Create("Ads")->AddComponent<RewardedVideoService>(
            RewardedVideoSettings{.loadSeconds = 0.5f, .failureRate = 0.0f, .videoSeconds = 2.0f});
        RewardedVideoService::Listeners& on = service->listeners();
        on.initialized = [this] { events.push_back("initialized"); };
        on.loaded = [this](const std::string& unit, const AdInfo&) { events.push_back("loaded " + unit); };
        on.loadFailed = [this](const std::string&, const AdError& e) { events.push_back("loadFailed " + e.message); };
        on.displayFailed = [this](const std::string&, const AdError& e, const AdInfo&) {
            events.push_back("displayFailed " + e.message);
        };
        on.displayed = [this](const std::string&, const AdInfo&) { events.push_back("displayed"); };
        // Records the unit from the ad info, not from the first argument, so the tests also check
        // that the info carries it.
        on.clicked = [this](const std::string&, const AdInfo& info) { events.push_back("clicked " + info.adUnitId); };
        on.hidden = [this](const std::string&, const AdInfo&) { events.push_back("hidden"); };
        on.rewardReceived = [this](const std::string&, const AdReward&, const AdInfo&) { events.push_back("reward"); };
    }

    // Turns seconds into whole frames at 60 a second. Adding 0.5 rounds to the nearest: 1.9 s
    // gives 114 frames even if the float product falls just below 114.
    void Seconds(float seconds) { frames.Steps(static_cast<int>(seconds * 60.0f + 0.5f)); }

    void StartReady() {
        service->Initialize("key");
        frames.Step();
        service->Load(kUnit);
        Seconds(0.6f);
        ASSERT_TRUE(service->IsReady(kUnit));
        // Drops the start-up events, so the tests using this helper list only what happens from
        // Show onwards.
        events.clear();
    }
};

}  // namespace

TEST_F(RewardedVideoServiceTest, AWatchedVideoPaysThenClosesAndEveryEventComesFromTheFrameLoop) {
    service->Initialize("key");
    EXPECT_TRUE(events.empty());  // never from inside the call
    frames.Step();
    EXPECT_EQ(events, std::vector<std::string>{"initialized"});

    service->Load(kUnit);
    // 24 frames of the 30 that loading takes; the next 12 carry it past the end.
    Seconds(0.4f);
    EXPECT_FALSE(service->IsReady(kUnit));
    Seconds(0.2f);
    EXPECT_TRUE(service->IsReady(kUnit));
    EXPECT_FALSE(service->IsReady("another unit"));

    service->Show(kUnit);
    EXPECT_TRUE(service->showing());
    EXPECT_FALSE(service->IsReady(kUnit));  // a video plays once
    EXPECT_EQ(events.back(), "loaded " + kUnit);
    frames.Step();
    EXPECT_EQ(events.back(), "displayed");
    // With the frame above this makes 115 of the video's 120 frames, so it is still playing. The
    // 12 below finish it, and the reward must come before the hidden event.
    Seconds(1.9f);
    EXPECT_EQ(events.back(), "displayed");
    EXPECT_GT(service->videoSecondsLeft(), 0.0f);
    Seconds(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"initialized", "loaded " + kUnit, "displayed", "reward", "hidden"}));
    EXPECT_FALSE(service->showing());
}

TEST_F(RewardedVideoServiceTest, AVideoClosedEarlyPaysNothing) {
    StartReady();
    service->Show(kUnit);
    Seconds(1.0f);
    service->Click();
    service->Close();
    // Runs well past the two-second length, so a reward still scheduled after the early close
    // would show up in the list.
    Seconds(3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "clicked " + kUnit, "hidden"}));
}

TEST_F(RewardedVideoServiceTest, TheVideoPlaysInRealTimeWhateverTheTimeScale) {
    StartReady();
    Time::SetTimeScale(0.0f);
    service->Show(kUnit);
    Seconds(2.2f);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "reward", "hidden"}));
}

TEST_F(RewardedVideoServiceTest, FailuresAreReportedAsEvents) {
    service->Load(kUnit);  // before initialising
    service->Initialize("");  // refused: never initialises
    frames.Step();
    EXPECT_EQ(events, std::vector<std::string>{"loadFailed the service is not initialised"});
    EXPECT_FALSE(service->initialized());

    events.clear();
    service->Initialize("key");
    service->SetSettings({.loadSeconds = 0.1f, .failureRate = 1.0f, .videoSeconds = 2.0f});
    frames.Step();
    service->Load(kUnit);
    // The load needs 0.1 s, so no video is ready yet. The display failure therefore arrives first,
    // and the load failure follows within the 12 frames below.
    service->Show(kUnit);
    Seconds(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"initialized", "displayFailed no video is ready", "loadFailed no fill"}));
    // The load refused before initialisation counts as a request too.
    EXPECT_EQ(service->loadRequests(), 2);
}

TEST_F(RewardedVideoServiceTest, AFailureRateFailsAboutThatShareOfLoads) {
    service->Initialize("key");
    // With no loading time, a single frame settles each load.
    service->SetSettings({.loadSeconds = 0.0f, .failureRate = 0.25f, .videoSeconds = 2.0f});
    frames.Step();
    int failed = 0;
    service->listeners().loadFailed = [&failed](const std::string&, const AdError&) { ++failed; };
    constexpr int kLoads = 400;
    for (int i = 0; i < kLoads; ++i) {
        service->Load(kUnit);
        frames.Step();
        if (service->IsReady(kUnit)) {
            service->Show(kUnit);  // use it up so the next load is a real one
            service->Close();
            frames.Step();
        }
    }
    // The tolerance accepts 72 to 128 failures out of 400. The standard deviation of the share is
    // about 0.022, so 0.07 is a little over three of them.
    EXPECT_NEAR(static_cast<double>(failed) / kLoads, 0.25, 0.07);
}
