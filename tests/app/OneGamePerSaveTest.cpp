// Two copies of the shipped program on one save folder: a double launch, a
// click on a reminder while the game runs, the reminder deliverer's timer
// firing mid-game. Only the first game writes progress; the second says in
// one line that the game is running and leaves with exit code 5; the
// deliverer works beside it; the first game's progress is whole.
#include "../game/data/DataTestSupport.h"
#include "RunningGame.h"
#include "SavedProgress.h"

#include "engine/platform/LocalNotifications.h"
#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kAlreadyRunning = 5;

std::string SaveDirOption(const TempFolder& folder) { return "--save-dir '" + folder.path().string() + "'"; }

rt::LocalNotifications Reminders(const TempFolder& folder) {
    return rt::LocalNotifications(folder.path(), [] { return rt::DateTime::Now(); },
                                  rt::DesktopNotifications("crowdrun", "Play"));
}

}  // namespace

TEST(OneGamePerSave, ASecondGameSaysTheFirstIsRunningAndLeavesItsProgressWhole) {
    TempFolder folder;
    RunningGame first(Autoplay(folder.path(), 2));
    ASSERT_FALSE(first.WaitFor("level 1 ").empty());

    const Ran second = RunProgram("--headless --autoplay --levels 1 " + SaveDirOption(folder));
    EXPECT_EQ(second.exitCode, kAlreadyRunning);
    ASSERT_EQ(second.lines.size(), 1u);
    EXPECT_NE(second.lines[0].find("the game is already running"), std::string::npos) << second.lines[0];

    EXPECT_EQ(first.Finish(), 0);
    ExpectProgressWhole(folder.path(), first.lines(), 2);

    // Gone with the first game, the lock lets the next one in.
    EXPECT_EQ(RunProgram("--headless --frames 5 " + SaveDirOption(folder)).exitCode, 0);
}

TEST(OneGamePerSave, AReminderClickWhileTheGameRunsWritesNothingAndTheDelivererWorksBesideIt) {
    TempFolder folder;
    std::int64_t shown = 0;
    {
        rt::LocalNotifications reminders = Reminders(folder);
        for (const char* group : {"daily_noon", "daily_evening"}) {
            std::optional<rt::LocalNotification> reminder = reminders.CreateNotification();
            ASSERT_TRUE(reminder.has_value());
            reminder->title = group;
            reminder->group = group;
            reminder->deliveryTime = rt::DateTime::Now().AddSeconds(-60);
            reminders.Schedule(*reminder);
        }
        ASSERT_EQ(reminders.DeliverDue(), 2);  // no bus here: marked shown
        shown = reminders.Displayed().front().id;
    }

    RunningGame game(Autoplay(folder.path(), 2));
    ASSERT_FALSE(game.WaitFor("level 1 ").empty());

    // A game started from a click would take the shown reminders down.
    const Ran clicked = RunProgram("--headless --from-notification " + std::to_string(shown) + " " + SaveDirOption(folder));
    EXPECT_EQ(clicked.exitCode, kAlreadyRunning);
    ASSERT_EQ(clicked.lines.size(), 1u);
    EXPECT_NE(clicked.lines[0].find("the game is already running"), std::string::npos) << clicked.lines[0];
    EXPECT_EQ(Reminders(folder).Displayed().size(), 2u);

    // The user timer's deliverer is no second game: it runs and records.
    const Ran delivered = RunProgram("--deliver-notifications " + SaveDirOption(folder));
    EXPECT_EQ(delivered.exitCode, 0);

    EXPECT_EQ(game.Finish(), 0);
    ExpectProgressWhole(folder.path(), game.lines(), 2);
    EXPECT_EQ(Reminders(folder).Displayed().size(), 2u);
}
