/*
 * Loads service settings from the shipped file and from a deliberately flawed one, then checks
 * both the resulting values and the log lines. Each test opens its LogCapture before calling Load,
 * since problems are reported there while the load still returns a usable configuration.
 */
#include "game/services/ServicesConfig.h"

#include "tests/game/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

const std::filesystem::path kShipped = std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config" / "services.json";

}  // namespace

TEST(ServicesConfigTest, TheShippedSettingsAreCompleteAndOfTheRightForms) {
    LogCapture log;
    const ServicesConfig config = ServicesConfig::Load(kShipped);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});  // no missing field, no key of the wrong form
    EXPECT_EQ(config.adSdkKey.size(), 86u);
    EXPECT_EQ(config.rewardedAdUnitId.size(), 16u);
    EXPECT_EQ(config.attributionDevKey.size(), 22u);
    EXPECT_EQ(config.remoteConfig.values.count("game_mode"), 1u);
}

TEST(ServicesConfigTest, TheEnvironmentWinsOverTheFileAndBadFieldsKeepTheirDefaults) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "services.json";
    // One good key, a number where text belongs, text where a number belongs, and no attribution
    // section at all: each flaw has its own log line below.
    std::ofstream(file) << R"({"ads": {"sdkKey": "from-file", "rewardedAdUnitId": 42,
                                "rewardedVideo": {"loadSeconds": 2, "failureRate": "high", "videoSeconds": 4}}})";
    // The variable is set only around the load, so it does not reach later tests in the same
    // process.
    setenv(ServicesConfig::kAdSdkKeyVariable, "from-environment", 1);
    LogCapture log;
    const ServicesConfig config = ServicesConfig::Load(file);
    unsetenv(ServicesConfig::kAdSdkKeyVariable);

    EXPECT_EQ(config.adSdkKey, "from-environment");
    EXPECT_EQ(config.rewardedAdUnitId, "");
    EXPECT_EQ(config.rewardedVideo.loadSeconds, 2.0f);
    EXPECT_EQ(config.rewardedVideo.failureRate, rt::RewardedVideoSettings{}.failureRate);
    EXPECT_EQ(log.Count("field \"/ads/rewardedAdUnitId\" is not text"), 1);
    EXPECT_EQ(log.Count("field \"/ads/rewardedVideo/failureRate\" is not a number"), 1);
    EXPECT_EQ(log.Count("field \"/attribution/devKey\" is missing"), 1);
    // "from-environment" has 16 characters, so its length is reported, yet the value is kept.
    EXPECT_EQ(log.Count("the ad SDK key is not 86"), 1);
}
