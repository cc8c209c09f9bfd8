// The one-shot deliverer a user timer runs: `crowdrun --deliver-notifications`
// on a save folder where the game left reminders, with no session bus.
#include "../game/data/DataTestSupport.h"

#include "engine/platform/LocalNotifications.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Output and log are kept apart, as the test expects the count on one and the bus message on the
// other.
struct Delivery {
    int exitCode = -1;
    std::string out, err;
};

// Runs the deliverer with an environment in which it finds no session bus. Only stdout comes
// through the pipe; stderr goes to a file in the save folder, which is read after pclose, once the
// program has finished writing.
Delivery Deliver(const std::filesystem::path& saveDir) {
    const std::filesystem::path err = saveDir / "stderr.txt";
    const std::string command = "DBUS_SESSION_BUS_ADDRESS= XDG_RUNTIME_DIR=/nonexistent " +
                                std::string(CROWDRUN_BINARY) + " --deliver-notifications --save-dir '" +
                                saveDir.string() + "' 2>'" + err.string() + "'";
    Delivery run;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, out)) run.out += buffer;
    const int status = pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream file(err);
    std::stringstream text;
    text << file.rdbuf();
    run.err = text.str();
    return run;
}

}  // namespace

TEST(DeliverNotifications, DueRemindersAreRecordedAsShownWithOneLineWhenThereIsNoBus) {
    TempFolder folder;
    {
        // The inner scope ends this object before the program opens the same folder.
        rt::LocalNotifications notifications(folder.path(), [] { return rt::DateTime::Now(); },
                                             rt::DesktopNotifications("crowdrun", "Play"));
        for (const char* group : {"daily_noon", "daily_evening", "come_back"}) {
            std::optional<rt::LocalNotification> reminder = notifications.CreateNotification();
            ASSERT_TRUE(reminder.has_value());
            reminder->title = group;
            reminder->group = group;
            // The comparison goes through std::string to compare text, not pointers. Two reminders
            // are a minute overdue and the third is a day away, so exactly two are due.
            reminder->deliveryTime = rt::DateTime::Now().AddSeconds(group == std::string("come_back") ? 86400 : -60);
            notifications.Schedule(*reminder);
        }
    }
    const Delivery run = Deliver(folder.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "notifications delivered: 2\n");
    // The first and last occurrence coincide, so the message appears at most once, although two
    // reminders are delivered. The next check rules out that it is absent.
    EXPECT_EQ(run.err.find("No session bus"), run.err.rfind("No session bus")) << run.err;
    EXPECT_NE(run.err.find("No session bus"), std::string::npos) << run.err;

    rt::LocalNotifications after(folder.path(), [] { return rt::DateTime::Now(); },
                                 rt::DesktopNotifications("crowdrun", "Play"));
    // A new object reads the folder again, so this shows what the other process stored: two
    // reminders shown, one still waiting.
    EXPECT_EQ(after.Displayed().size(), 2u);
    ASSERT_EQ(after.Pending().size(), 1u);
    EXPECT_EQ(after.Pending()[0].title, "come_back");

    EXPECT_EQ(Deliver(folder.path()).out, "notifications delivered: 0\n");  // nothing due twice
}
