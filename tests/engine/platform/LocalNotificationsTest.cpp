/*
 * Drives the notification facility with a hand-set clock, so scheduling, delivery and cancelling
 * can be checked without waiting or a desktop. A notification goes from CreateNotification through
 * Schedule into the pending list on disk, and DeliverDue later moves what is due to the displayed
 * list. The clock and the opened-from id are static state that outlives a single test, so the
 * fixture resets them around each one.
 */
#include "engine/core/Log.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/save/SaveStore.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace rt;

namespace {

// A clock the test moves, a save folder of its own, and no session bus: the
// facility records what it would show.
struct LocalNotificationsTest : ::testing::Test {
    // Static so that the captureless lambdas passed as clocks can read it; a facility sees each
    // change at its next look at the time.
    static inline DateTime now{2026, 3, 30, 10, 0, 0};
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("crowdrun-notifications-" + std::to_string(getpid()));
    LogCapture log;

    void SetUp() override {
        std::filesystem::remove_all(folder);
        // Nothing listens at this path, so connecting to a bus fails even on a machine with a
        // running desktop session.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/crowdrun-test-bus", 1);
        now = DateTime(2026, 3, 30, 10, 0, 0);
        Log::SetEnabled(true);
    }
    void TearDown() override {
        // The id belongs to the class and not to an instance, so it would otherwise carry over
        // into the next test.
        LocalNotifications::SetOpenedFrom(std::nullopt);
        std::filesystem::remove_all(folder);
    }

    // Each call builds a new facility over the same folder, which lets a test stand in for a
    // second run of the game.
    LocalNotifications Facility() const {
        return LocalNotifications(folder, [] { return now; }, DesktopNotifications("crowdrun", "Play"));
    }
    // Needs a usable save folder, since the optional is dereferenced even when the expectation
    // above it fails. Returns the id that CancelPending takes.
    static std::int64_t Add(LocalNotifications& notifications, const std::string& title, DateTime at,
                            const std::string& group = "daily") {
        std::optional<LocalNotification> notification = notifications.CreateNotification();
        EXPECT_TRUE(notification.has_value());
        notification->title = title;
        notification->body = title + " body";
        notification->group = group;
        notification->deliveryTime = at;
        notification->smallIcon = "applications-games";
        return notifications.Schedule(*notification);
    }
    static std::vector<std::string> Titles(const std::vector<LocalNotification>& list) {
        std::vector<std::string> titles;
        for (const LocalNotification& notification : list) titles.push_back(notification.title);
        return titles;
    }
};

}  // namespace

// Evening is scheduled before noon, so the expected list can only come from sorting by delivery
// time, not from insertion order.
TEST_F(LocalNotificationsTest, PendingOnesComeBackInDeliveryOrderAndCancelOneOrAll) {
    LocalNotifications notifications = Facility();
    notifications.RegisterChannel({"daily", "Daily runs", "Noon and evening"});
    // Registering the same id again replaces the name and leaves one channel, as the size check
    // below shows.
    notifications.RegisterChannel({"daily", "Daily reminders", "Renamed"});
    const std::int64_t evening = Add(notifications, "evening", DateTime(2026, 3, 30, 21, 0, 0));
    const std::int64_t noon = Add(notifications, "noon", DateTime(2026, 3, 30, 12, 0, 0));
    Add(notifications, "tomorrow", DateTime(2026, 3, 31, 12, 0, 0));
    EXPECT_NE(evening, noon);

    const auto pending = notifications.Pending();
    EXPECT_EQ(Titles(pending), (std::vector<std::string>{"noon", "evening", "tomorrow"}));
    EXPECT_EQ(pending[0].id, noon);
    EXPECT_EQ(pending[0].body, "noon body");
    EXPECT_EQ(pending[0].group, "daily");
    EXPECT_EQ(pending[0].smallIcon, "applications-games");
    EXPECT_FALSE(pending[0].badgeNumber.has_value());
    ASSERT_EQ(notifications.Channels().size(), 1u);
    EXPECT_EQ(notifications.Channels()[0].name, "Daily reminders");

    notifications.CancelPending(evening);
    EXPECT_EQ(Titles(notifications.Pending()), (std::vector<std::string>{"noon", "tomorrow"}));
    notifications.CancelAllPending();
    EXPECT_TRUE(notifications.Pending().empty());
}

TEST_F(LocalNotificationsTest, ThePendingListOutlivesAProcessKilledRightAfterScheduling) {
    // A real child process is used because SIGKILL cannot be caught: whatever Schedule had not yet
    // handed to the file is lost with it. The signal also keeps the child from returning into the
    // test runner and running the remaining tests a second time.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LocalNotifications notifications = Facility();
        Add(notifications, "noon", DateTime(2026, 3, 30, 12, 0, 0));
        Add(notifications, "evening", DateTime(2026, 3, 30, 21, 0, 0));
        raise(SIGKILL);  // no destructor, no close: the phone reclaiming a backgrounded game
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WTERMSIG means something only once WIFSIGNALED holds, hence the order. A child that ended in
    // some other way would prove nothing about the list.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SaveStore store = *SaveStore::Open(folder);  // the game's own store opens the same file first
    // The pending list is not kept as a save record under this key, and the facility below must
    // still read it while this store holds the file open.
    EXPECT_FALSE(store.Has("NotificationManager"));
    LocalNotifications notifications = Facility();
    EXPECT_EQ(Titles(notifications.Pending()), (std::vector<std::string>{"noon", "evening"}));
}

TEST_F(LocalNotificationsTest, DueOnesAreRecordedAsShownWithOneLogLineWithoutABus) {
    LocalNotifications notifications = Facility();
    Add(notifications, "noon", DateTime(2026, 3, 30, 12, 0, 0), "noon");
    Add(notifications, "evening", DateTime(2026, 3, 30, 21, 0, 0), "evening");
    EXPECT_EQ(notifications.DeliverDue(), 0);  // 10:00: nothing due

    // Exactly the delivery time, so a notification counts as due at its own second and not just
    // after it.
    now = DateTime(2026, 3, 30, 12, 0, 0);
    EXPECT_EQ(notifications.DeliverDue(), 1);
    now = DateTime(2026, 3, 30, 21, 0, 5);
    EXPECT_EQ(notifications.DeliverDue(), 1);
    EXPECT_EQ(Titles(notifications.Displayed()), (std::vector<std::string>{"noon", "evening"}));
    EXPECT_TRUE(notifications.Pending().empty());
    // Two deliveries went without a bus, but the absence is logged once and not per notification.
    EXPECT_EQ(log.Count("No session bus"), 1);

    notifications.RemoveAllDisplayed();
    EXPECT_TRUE(notifications.Displayed().empty());
}

TEST_F(LocalNotificationsTest, AfterDaysAwayOnlyTheNewestDueOneOfAChannelIsShown) {
    LocalNotifications notifications = Facility();
    Add(notifications, "noon 30", DateTime(2026, 3, 30, 12, 0, 0), "noon");
    Add(notifications, "evening 30", DateTime(2026, 3, 30, 21, 0, 0), "evening");
    Add(notifications, "noon 31", DateTime(2026, 3, 31, 12, 0, 0), "noon");
    Add(notifications, "evening 31", DateTime(2026, 3, 31, 21, 0, 0), "evening");
    // Three are due by now: noon 30, evening 30 and noon 31. The noon group keeps only noon 31 and
    // the evening group has just evening 30, so two are shown. Noon 30 is in neither list
    // afterwards: it is dropped, not left pending.
    now = DateTime(2026, 3, 31, 13, 0, 0);
    EXPECT_EQ(notifications.DeliverDue(), 2);
    EXPECT_EQ(Titles(notifications.Displayed()), (std::vector<std::string>{"evening 30", "noon 31"}));
    EXPECT_EQ(Titles(notifications.Pending()), (std::vector<std::string>{"evening 31"}));
}

TEST_F(LocalNotificationsTest, TheRunTellsWhetherItWasStartedFromANotification) {
    EXPECT_FALSE(Facility().OpenedFromNotification());
    // No notification with this id was scheduled; the answer depends on the stored id alone, and a
    // facility built afterwards sees it.
    LocalNotifications::SetOpenedFrom(7);
    EXPECT_TRUE(Facility().OpenedFromNotification());
    EXPECT_EQ(LocalNotifications::OpenedFrom(), 7);
}

TEST_F(LocalNotificationsTest, AnUnusableSaveFolderGivesNoNotificationAndNoFailure) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path blocked = folder / "file";
    std::fclose(std::fopen(blocked.c_str(), "w"));
    // Built by hand because Facility() is tied to the usable folder. Add() is avoided too, as
    // there is no notification here for it to fill in.
    LocalNotifications notifications(blocked, [] { return now; }, DesktopNotifications("crowdrun", "Play"));
    EXPECT_FALSE(notifications.CreateNotification().has_value());
    EXPECT_NO_THROW(notifications.CancelAllPending());
    EXPECT_TRUE(notifications.Pending().empty());
    EXPECT_EQ(notifications.DeliverDue(), 0);
}
