/*
 * Starts the app three times on one save folder and checks, by log line and stored events, that
 * the first launch alone counts as the first.
 */
#include "game/services/AttributionTracker.h"

#include "tests/game/services/ads/ServicesWorld.h"
#include "tests/support/LogCapture.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

TEST(AttributionTrackerTest, OnlyTheFirstLaunchOnADeviceIsReportedAsTheFirst) {
    ServicesWorld world;
    const char* const expected[] = {
        R"(Attribution: OnConversionDataSuccess {"install":"organic","is_first_launch":true})",
        R"(Attribution: OnConversionDataSuccess {"install":"organic","is_first_launch":false})",
        R"(Attribution: OnConversionDataSuccess {"install":"organic","is_first_launch":false})",
    };
    for (const char* line : expected) {
        // A new capture for each launch, so the count of 1 covers that launch's lines only.
        LogCapture log;
        world.Start();  // a new run of the app on the same save folder
        rt::GameObject::Create("AttributionTracker")->AddComponent<AttributionTracker>();
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    // Events gather in the one save file, hence a start for each launch.
    EXPECT_EQ(world.EventNames("attribution"), (std::vector<std::string>{"start", "start", "start"}));
}
