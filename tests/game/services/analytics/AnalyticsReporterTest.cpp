/*
 * Checks what the analytics reporter sends when levels start and end, when the app pauses, and
 * when remote configuration arrives or fails to. Each test starts the reporter on a fresh save
 * folder, calls it directly or pushes pause events through the input queue, and reads back events
 * and stored values. Dates come from the clock in ServicesWorld, while the remote configuration
 * wait runs on game time, so a test can move one without the other.
 */
#include "game/services/AnalyticsReporter.h"

#include "tests/game/services/ads/ServicesWorld.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/routine/Routines.h"

#include <gtest/gtest.h>

namespace {

struct AnalyticsWorld : ServicesWorld {
    using ServicesWorld::ServicesWorld;

    AnalyticsReporter& StartReporter() {
        Start();
        return *rt::GameObject::Create("AnalyticsReporter")->AddComponent<AnalyticsReporter>();
    }
    // The event is only queued by Push; the step delivers it to the reporter.
    void Pause(bool paused) {
        rt::Input::Push({paused ? rt::InputEvent::Type::Paused : rt::InputEvent::Type::Resumed});
        app().Step();
    }
};

// What the game manager reports when a level is won, in its order.
void ReportWin(AnalyticsReporter& reporter, rt::DateTime firstPlay, float level, int seconds) {
    // The cases below compare events by position, so this order of calls is part of what they
    // expect.
    reporter.LogEndgameEvent(level, true);
    reporter.LogPassedLevelOnFirstDayEvent(firstPlay, level);
    reporter.LogTimeToPassLevelOnFirstDayEvent(firstPlay, level, seconds);
    reporter.LogTimePlayPerLevel(level, seconds);
}

}  // namespace

TEST(AnalyticsReporterTest, AWonLevelSendsTheFirstDayEventsOnlyOnTheFirstDay) {
    struct Expected {
        std::string kind, name;
        std::optional<double> value;
        nlohmann::json parameters;
    };
    struct Case {
        const char* what;
        // A default value means that no first play has been recorded, which counts as the first
        // day.
        rt::DateTime firstPlay;
        float level;
        std::vector<Expected> events;
    };
    const nlohmann::json none = nlohmann::json::object();
    // The clock stands at noon on 14 March. The calendar day decides, not a span of 24 hours:
    // 23:59 the day before is only about twelve hours ago, yet the two first-day events are
    // dropped. The level appears as short text, "12.3" or "7", but its value is a float widened to
    // double, hence 12.3f in the expected value.
    const Case cases[] = {
        {"never paused yet: the first day",
         rt::DateTime{},
         12.3f,
         {{"progression", "complete", std::nullopt, {{"level", "12.3"}}},
          {"design", "PASSED_LEVEL_ON_FIRST_DAY", 12.3f, none},
          {"design", "TIME_TO_PASS_LEVEL_12.3", 41.0, none},
          {"design", "TimePlayPerLevel:12.3", 41.0, none}}},
        {"first played this morning",
         rt::DateTime{2026, 3, 14, 0, 5, 0},
         7.0f,
         {{"progression", "complete", std::nullopt, {{"level", "7"}}},
          {"design", "PASSED_LEVEL_ON_FIRST_DAY", 7.0, none},
          {"design", "TIME_TO_PASS_LEVEL_7", 41.0, none},
          {"design", "TimePlayPerLevel:7", 41.0, none}}},
        {"first played late yesterday",
         rt::DateTime{2026, 3, 13, 23, 59, 0},
         7.0f,
         {{"progression", "complete", std::nullopt, {{"level", "7"}}},
          {"design", "TimePlayPerLevel:7", 41.0, none}}},
    };
    for (const Case& c : cases) {
        // A new world for each case starts with no events, so the whole list can be compared.
        AnalyticsWorld world;
        AnalyticsReporter& reporter = world.StartReporter();
        ReportWin(reporter, c.firstPlay, c.level, 41);
        const auto events = world.Events("analytics");
        // The sizes must match before the loop indexes both lists.
        ASSERT_EQ(events.size(), c.events.size()) << c.what;
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].kind, c.events[i].kind) << c.what;
            EXPECT_EQ(events[i].name, c.events[i].name) << c.what;
            EXPECT_EQ(events[i].value, c.events[i].value) << c.what << " " << c.events[i].name;
            EXPECT_EQ(events[i].parameters, c.events[i].parameters) << c.what;
        }
    }
}

TEST(AnalyticsReporterTest, LevelStartAndLossAreProgressionEvents) {
    AnalyticsWorld world;
    AnalyticsReporter& reporter = world.StartReporter();
    reporter.LogLevelPlayEvent(3.0f);
    reporter.LogEndgameEvent(3.0f, false);
    EXPECT_EQ(world.EventNames("analytics"), (std::vector<std::string>{"start", "fail"}));
    EXPECT_EQ(world.Events("analytics")[1].parameters, (nlohmann::json{{"level", "3"}}));
}

TEST(AnalyticsReporterTest, TheFirstPauseSendsTheSessionLengthOnceThenNextTurnPlay) {
    AnalyticsWorld world;
    world.StartReporter();
    LogCapture log;
    world.Pause(false);  // a resume before any pause does nothing
    EXPECT_TRUE(world.Events("analytics").empty());

    // Only the clock moves, with no frames run, so the 95 seconds must come from the dates.
    ServicesWorld::now = ServicesWorld::now.AddSeconds(95);
    world.Pause(true);
    const auto events = world.Events("analytics");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "TOTAL_SECONDS_IN_FIRST_SECTION");
    EXPECT_EQ(events[0].value, 95.0);
    // The moment of the first pause is stored as ISO text, and that record keeps the event from
    // being sent again.
    EXPECT_EQ(world.Stored("FIRST_TIME_ON_THE_GAME"), nlohmann::json(ServicesWorld::now.ToIso()));
    EXPECT_EQ(world.manager().GetFirstStartTime(), ServicesWorld::now);
    EXPECT_EQ(log.Count("Next turn play!"), 0);

    world.Pause(false);
    world.Pause(true);
    EXPECT_EQ(world.Events("analytics").size(), 1u);
    // The resume and the second pause together add two lines but no event.
    EXPECT_EQ(log.Count("Next turn play!"), 2);
}

TEST(AnalyticsReporterTest, TheRemoteConfigurationIsWaitedForThreeSecondsAtMost) {
    struct Case {
        const char* what;
        // A negative time means the configuration never arrives.
        float readySeconds;
        std::optional<std::string> stored;
        float runsFor;  // seconds of game time
        std::string value;
        int levelSet;
    };
    // The reporter looks once a second, up to three times. A configuration ready at 0.5 seconds is
    // therefore taken at 1 second, and one ready at 3.5 comes too late, so the stored "B" stays.
    const Case cases[] = {
        {"never arrives: the stored value stays", -1.0f, "B", 3.0f, "B", 2},
        {"never arrives, nothing stored", -1.0f, std::nullopt, 3.0f, "", 1},
        {"arrives during the first wait", 0.5f, "B", 1.0f, "2", 2},
        {"arrives after the last wait", 3.5f, "B", 3.0f, "B", 2},
    };
    for (const Case& c : cases) {
        ServicesConfig config = ServicesWorld::TestConfig();
        config.remoteConfig.readySeconds = c.readySeconds;
        AnalyticsWorld world(config);
        // Stored before the reporter exists, because it reads the value as it starts.
        if (c.stored) world.Store("Data_Remote", *c.stored);
        AnalyticsReporter& reporter = world.StartReporter();
        EXPECT_EQ(reporter.remoteConfigValue, c.stored.value_or("")) << c.what;
        // The level set is 2 before the call in every case; it drops to 1 only when the call ends
        // with an empty value.
        EXPECT_EQ(reporter.levelSet, 2) << c.what;

        const rt::RoutineHandle call = rt::StartRoutine(&reporter, reporter.I_RemoteConfigCall());
        // The end is bracketed: for a 1-second case the routine must still run at 0.9 seconds and
        // be finished at 1.1.
        world.Seconds(c.runsFor - 0.1f);
        EXPECT_TRUE(rt::Routines::Get().IsRunning(call)) << c.what;
        world.Seconds(0.2f);
        EXPECT_FALSE(rt::Routines::Get().IsRunning(call)) << c.what;
        EXPECT_EQ(reporter.waitTimes, 0) << c.what;
        EXPECT_EQ(reporter.remoteConfigValue, c.value) << c.what;
        EXPECT_EQ(reporter.levelSet, c.levelSet) << c.what;
        // With nothing stored and nothing received, the key must stay absent instead of being
        // written as an empty string.
        EXPECT_EQ(world.Stored("Data_Remote"), c.value.empty() && !c.stored ? std::nullopt
                                                                             : std::optional(nlohmann::json(c.value)))
            << c.what;
    }
}
