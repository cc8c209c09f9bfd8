/*
 * Steps frames by hand to check that configured values stay hidden behind the caller's fallback
 * until the delay after Fetch has passed.
 */
#include "engine/core/Time.h"
#include "engine/platform/RemoteConfig.h"
#include "tests/support/RoutineFrames.h"

#include <gtest/gtest.h>

using namespace rt;

TEST(RemoteConfigTest, ValuesArriveReadySecondsOfRealTimeAfterTheFetch) {
    test::RoutineFrames frames;
    RemoteConfig config({.readySeconds = 0.5f, .values = {{"game_mode", "2"}}});
    // Twice the delay at 60 frames a second, so a countdown started by the constructor would have
    // ended.
    frames.Steps(60);
    EXPECT_FALSE(config.IsReady());  // nothing before a fetch

    config.Fetch();
    Time::SetTimeScale(0.0f);  // the network does not wait for the game
    // 20 frames are about 0.33 s, short of the delay; the 12 below bring it to about 0.53 s.
    frames.Steps(20);
    EXPECT_FALSE(config.IsReady());
    EXPECT_EQ(config.GetValue("game_mode", "none"), "none");
    frames.Steps(12);
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(config.IsReady());
    EXPECT_EQ(config.GetValue("game_mode"), "2");
    EXPECT_EQ(config.GetValue("missing", "fallback"), "fallback");
}

TEST(RemoteConfigTest, ANegativeDelayNeverArrives) {
    test::RoutineFrames frames;
    RemoteConfig config({.readySeconds = -1.0f, .values = {{"game_mode", "2"}}});
    config.Fetch();
    // Ten seconds of frames.
    frames.Steps(600);
    EXPECT_FALSE(config.IsReady());
    EXPECT_EQ(config.GetValue("game_mode"), "");
}
