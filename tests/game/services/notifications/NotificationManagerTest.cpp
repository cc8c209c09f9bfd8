/*
 * Checks which reminders the game plans, replaces, shows and clears, and at what times. Tests set
 * the shared clock, drive the app through starts, trips to the background and a quit, then read
 * the outcome through a separate LocalNotifications object opened on the same save folder, so what
 * they compare has really been saved. Ids matter as much as times: a reminder that was cancelled
 * and planned again looks the same in text but has a new id. The clock must be set before the step
 * that reads it, because running frames does not move it.
 */
#include "game/services/NotificationManager.h"

#include "tests/game/services/ads/ServicesWorld.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs of the game's reminders on a fresh save folder with a clock the test
// sets, and no session bus: what would be shown is only recorded.
struct NotificationWorld : ServicesWorld {
    // The final 1 overwrites an address already in the environment, so a run on a desktop cannot
    // reach the real session bus.
    NotificationWorld() { setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/crowdrun-test-bus", 1); }
    // The opened-from id is static and outlives the world; left set, it would make the next test's
    // start look like one from a notification.
    ~NotificationWorld() { rt::LocalNotifications::SetOpenedFrom(std::nullopt); }

    // A start of the app at `time`, with the manager the start scene builds.
    NotificationManager& StartAt(rt::DateTime time) {
        // The clock goes first because the plan made during the start depends on the time.
        now = time;
        Start();
        return *NotificationManager::Create();
    }
    // Each event gets its own step, so the pause is handled before the resume arrives. The clock
    // stands still meanwhile.
    void Pause() {
        rt::Input::Push({rt::InputEvent::Type::Paused});
        app().Step();
        rt::Input::Push({rt::InputEvent::Type::Resumed});
        app().Step();
    }
    // What another program (the one-shot deliverer) finds in the save file.
    static rt::LocalNotifications Device() {
        // Built anew on each call, so a test sees the current save rather than a list loaded
        // earlier.
        return rt::LocalNotifications(DataManager::SaveFolder(), [] { return now; },
                                      rt::DesktopNotifications("crowdrun", "Play"));
    }
    // The pending ones of `kind` (all if empty).
    static std::vector<std::string> Pending(const std::string& kind = "") {
        std::vector<std::string> list;
        for (const rt::LocalNotification& n : Device().Pending())
            if (kind.empty() || n.data == kind) list.push_back(Describe(n));
        return list;
    }
    // Leaves the month's plan alone, so that come-back reminders do not upset comparisons of its
    // size and ids.
    static std::vector<rt::LocalNotification> DailyPending() {
        std::vector<rt::LocalNotification> list = Device().Pending();
        std::erase_if(list, [](const rt::LocalNotification& n) { return n.data == "OFFLINE_3_DAY"; });
        return list;
    }
    // "2026-03-30T12:00:00 DAILY_12_AM" and so on.
    static std::string Describe(const rt::LocalNotification& n) { return n.deliveryTime.ToIso() + " " + n.data; }
};

// Builds the expected month plan in delivery order. Daily(2026, 3, 14, 31, false) gives the
// evening of the 14th and then two entries for each of 17 days, 35 in all. The evening of the
// first day is always included, so a start after nine needs a later firstDay or a list written
// out.
std::vector<std::string> Daily(int year, int month, int firstDay, int lastDay, bool noonToday) {
    std::vector<std::string> list;
    char date[16];
    for (int day = firstDay; day <= lastDay; ++day) {
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
        // noonToday matters for the first day alone; later days have both reminders.
        if (day != firstDay || noonToday) list.push_back(std::string(date) + "T12:00:00 DAILY_12_AM");
        list.push_back(std::string(date) + "T21:00:00 DAILY_9_PM");
    }
    return list;
}

}  // namespace

TEST(NotificationManagerTest, AFirstStartPlansTheRestOfTheMonthAtNoonAndNine) {
    struct Case {
        const char* what;
        rt::DateTime start;
        std::vector<std::string> planned;
    };
    // The starts sit around the two daily times and the month's end: one second before noon keeps
    // that noon, while 21:30 loses both of the day's reminders and begins with the 31st.
    const Case cases[] = {
        {"30th of a 31-day month at 10:00", {2026, 3, 30, 10, 0, 0}, Daily(2026, 3, 30, 31, true)},
        {"at 11:59:59 noon is still ahead", {2026, 3, 30, 11, 59, 59}, Daily(2026, 3, 30, 31, true)},
        {"at 15:00 no noon reminder today", {2026, 3, 14, 15, 20, 7}, Daily(2026, 3, 14, 31, false)},
        {"at 21:30 today's evening is gone", {2026, 3, 30, 21, 30, 0}, {"2026-03-31T12:00:00 DAILY_12_AM",
                                                                         "2026-03-31T21:00:00 DAILY_9_PM"}},
        {"the 29th of a leap February", {2028, 2, 29, 9, 0, 0}, Daily(2028, 2, 29, 29, true)},
    };
    for (const Case& c : cases) {
        // A new world per case gives an empty save folder; on a shared one, a second start in the
        // same month would keep the earlier plan.
        NotificationWorld world;
        world.StartAt(c.start);
        EXPECT_EQ(NotificationWorld::Pending(), c.planned) << c.what;
        EXPECT_EQ(world.Stored("NotificationManager"),
                  (nlohmann::json{{"month", c.start.Month()}, {"year", c.start.Year()}}))
            << c.what;
    }
}

TEST(NotificationManagerTest, TheRemindersCarryTheAuthoredTextsChannelsAndIcons) {
    NotificationWorld world;
    // On the last day at 10:00 just noon and nine remain, so pending[0] is the noon reminder.
    NotificationManager& manager = world.StartAt({2026, 3, 31, 10, 0, 0});
    const std::vector<rt::LocalNotification> pending = NotificationWorld::Device().Pending();
    ASSERT_EQ(pending.size(), 2u);
    const NotiData* noon = manager.data->FindByType(NotiType::DAILY_12_AM);
    ASSERT_NE(noon, nullptr);
    EXPECT_EQ(pending[0].title, noon->title);
    EXPECT_EQ(pending[0].body, noon->content);
    EXPECT_EQ(pending[0].group, noon->channelID);
    EXPECT_EQ(pending[0].smallIcon, noon->smallIconName);
    EXPECT_EQ(pending[0].largeIcon, noon->largeIconName);
    EXPECT_FALSE(pending[0].badgeNumber.has_value());
    // Channels are registered for the whole table, not just for the two kinds that are pending.
    EXPECT_EQ(NotificationWorld::Device().Channels().size(), manager.data->dataList.size());
    EXPECT_TRUE(manager.isInited);
    // The flag moves the time to the next month, and a day that month lacks becomes its last one:
    // 31 March gives 30 April.
    EXPECT_EQ(manager.FireTime(21, false), rt::DateTime(2026, 3, 31, 21, 0, 0));
    EXPECT_EQ(manager.FireTime(21, true), rt::DateTime(2026, 4, 30, 21, 0, 0));  // April has no 31st

    NotificationConfig empty;
    EXPECT_EQ(empty.FindByType(NotiType::DAILY_12_AM), nullptr);
    // The shipped table has no entry for this type, so a caller of FindByType must be ready for
    // null.
    EXPECT_EQ(manager.data->FindByType(NotiType::STAGE_REQUIRE_9), nullptr);
}

TEST(NotificationManagerTest, ALaterStartInTheSameMonthKeepsWhatIsPending) {
    NotificationWorld world;
    world.StartAt({2026, 3, 30, 10, 0, 0});
    const std::vector<rt::LocalNotification> first = NotificationWorld::DailyPending();
    world.StartAt({2026, 3, 31, 8, 0, 0});
    const std::vector<rt::LocalNotification> second = NotificationWorld::DailyPending();
    ASSERT_EQ(second.size(), first.size());
    // Equal ids show that the reminders were left alone; planning them again would have given new
    // ones. The two of the 30th still count, though their time has passed.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i].id, first[i].id);
}

TEST(NotificationManagerTest, AStartInANewMonthOrYearCancelsEverythingAndPlansTheNewMonth) {
    struct Case {
        const char* what;
        rt::DateTime later;
        std::vector<std::string> planned;
    };
    // January 2027 has a smaller month number than March 2026, so this case fails if the year is
    // ignored or months are compared by size.
    const Case cases[] = {
        {"next month", {2026, 4, 29, 10, 0, 0}, Daily(2026, 4, 29, 30, true)},
        {"next year, an earlier month", {2027, 1, 30, 13, 0, 0}, Daily(2027, 1, 30, 31, false)},
    };
    for (const Case& c : cases) {
        NotificationWorld world;
        world.StartAt({2026, 3, 30, 10, 0, 0});
        world.Pause();  // two come-back reminders are pending too
        world.StartAt(c.later);
        // Pending is unfiltered here, so a come-back reminder left over from the pause would fail
        // the comparison.
        EXPECT_EQ(NotificationWorld::Pending(), c.planned) << c.what;
        EXPECT_EQ(world.Stored("NotificationManager"),
                  (nlohmann::json{{"month", c.later.Month()}, {"year", c.later.Year()}}))
            << c.what;
    }
}

TEST(NotificationManagerTest, EachTripToTheBackgroundReplacesItsTwoComeBackReminders) {
    NotificationWorld world;
    world.StartAt({2026, 3, 31, 22, 0, 0});  // today's evening is gone: nothing of the month is left
    EXPECT_TRUE(NotificationWorld::Pending().empty());
    world.Pause();
    // Three days after the pause, at noon and at nine: 31 March plus 3 is 3 April.
    const std::vector<std::string> comeBack = {"2026-04-03T12:00:00 OFFLINE_3_DAY",
                                               "2026-04-03T21:00:00 OFFLINE_3_DAY"};
    EXPECT_EQ(NotificationWorld::Pending(), comeBack);

    const auto firstIds = NotificationWorld::Device().Pending();
    world.Pause();
    EXPECT_EQ(NotificationWorld::Pending(), comeBack);
    // The times are the same on both trips, so a new id is the one sign that the old pair was
    // replaced.
    EXPECT_NE(NotificationWorld::Device().Pending()[0].id, firstIds[0].id);

    // Also across a restart: the ones of the last run's trip go as well.
    const auto beforeRestart = NotificationWorld::Device().Pending();
    // Still the same day, so the expected dates hold and the ids again tell the two pairs apart.
    world.StartAt({2026, 3, 31, 23, 0, 0});
    world.Pause();
    EXPECT_EQ(NotificationWorld::Pending(), comeBack);
    EXPECT_NE(NotificationWorld::Device().Pending()[0].id, beforeRestart[0].id);
}

TEST(NotificationManagerTest, QuittingLeavesTheComeBackRemindersOfItsDay) {
    NotificationWorld world;
    world.StartAt({2026, 3, 31, 22, 0, 0});
    world.Pause();
    // Past midnight the quit counts from the new day: 1 April plus 3 is 4 April, and the pair the
    // pause set for 3 April is gone.
    ServicesWorld::now = rt::DateTime(2026, 4, 1, 0, 30, 0);
    world.app().Quit();
    EXPECT_EQ(NotificationWorld::Pending(), (std::vector<std::string>{"2026-04-04T12:00:00 OFFLINE_3_DAY",
                                                                      "2026-04-04T21:00:00 OFFLINE_3_DAY"}));
}

TEST(NotificationManagerTest, DueRemindersAreShownWhileTheGameRuns) {
    NotificationWorld world;
    world.StartAt({2026, 3, 31, 11, 59, 59});
    world.Seconds(0.5f);
    EXPECT_TRUE(NotificationWorld::Device().Displayed().empty());
    // A reminder is due at its exact second, not just after it.
    ServicesWorld::now = rt::DateTime(2026, 3, 31, 12, 0, 0);
    world.Seconds(1.5f);
    const std::vector<rt::LocalNotification> shown = NotificationWorld::Device().Displayed();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(NotificationWorld::Describe(shown[0]), "2026-03-31T12:00:00 DAILY_12_AM");
}

TEST(NotificationManagerTest, OpeningFromANotificationClearsTheShownOnesAndANormalStartDoesNot) {
    for (const bool fromNotification : {false, true}) {
        NotificationWorld world;
        world.StartAt({2026, 3, 30, 10, 0, 0});
        ServicesWorld::now = rt::DateTime(2026, 3, 30, 12, 0, 0);
        // Delivers the noon reminder from outside the app, as the one-shot deliverer would, and
        // leaves it recorded as shown in the save.
        ASSERT_EQ(NotificationWorld::Device().DeliverDue(), 1);
        const std::int64_t shown = NotificationWorld::Device().Displayed().at(0).id;

        // Has to be set before the start, which is where the shown reminders are cleared.
        if (fromNotification) rt::LocalNotifications::SetOpenedFrom(shown);
        world.StartAt({2026, 3, 30, 12, 5, 0});
        EXPECT_EQ(NotificationWorld::Device().Displayed().empty(), fromNotification) << fromNotification;
        // Four were planned on the 30th and one was delivered, which leaves that evening and both
        // of the 31st.
        EXPECT_EQ(NotificationWorld::DailyPending().size(), 3u) << fromNotification;  // the plan itself is kept
    }
}
