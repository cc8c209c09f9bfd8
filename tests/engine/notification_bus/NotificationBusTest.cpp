// Delivery through the desktop's notification service, on a session bus of
// the test's own (ctest runs this program under dbus-run-session). A small
// listener in a thread of its own stands in for the desktop: it owns the
// service's name, records every Notify and CloseNotification, and clicks.

#include "engine/core/Result.h"
#include "engine/platform/LocalNotifications.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace rt;

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";

// One recorded Notify call: the id given back to the caller, and the arguments the tests compare.
struct Shown {
    std::uint32_t id = 0;
    std::string appName, icon, summary, body;
    std::vector<std::string> actions;
    std::string imagePath, desktopEntry;
};

// Reads one string and moves on. The iterator advances even when the argument has another type,
// which gives an empty string, so callers reading by position stay in step. Returning std::string
// copies the text, since libdbus hands out a pointer into the message itself.
std::string NextString(DBusMessageIter* iter) {
    const char* text = "";
    if (dbus_message_iter_get_arg_type(iter) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(iter, &text);
    dbus_message_iter_next(iter);
    return text;
}

// The test thread and the listener thread share this object. Calls from the bus are handled on the
// listener thread, which stores what it saw under the mutex; the test reads copies and leaves
// clicks for that thread to send.
class NotificationListener {
public:
    // A failure saying why if it could not take the service's name.
    rt::Result<void> Start() {
        DBusError error;
        dbus_error_init(&error);
        // A private connection is not shared with other users of libdbus in this process, so the
        // destructor may close it.
        connection_ = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
        if (!connection_) {
            rt::Failure failure{error.message};
            dbus_error_free(&error);
            return failure;
        }
        // Without queueing, a name that already has an owner gives a different reply at once,
        // instead of leaving this connection waiting in line for it.
        const int reply = dbus_bus_request_name(connection_, kService, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
        if (reply != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
            dbus_error_free(&error);
            return rt::Failure{"the notification service's name is taken on this bus"};
        }
        // Started last, so the name is already owned when the first message is read, and a failed
        // Start leaves no thread behind.
        thread_ = std::thread([this] { Run(); });
        return {};
    }
    // The thread has to be joined before the connection goes, because Run uses it until it sees
    // the flag. Both checks matter when Start failed or was never called: there may be no thread,
    // or no connection either.
    ~NotificationListener() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (connection_) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
    }

    // Only queues the click; Run sends the signal on its next round, so sending stays on the
    // listener's thread.
    void Click(std::uint32_t id) {
        std::lock_guard lock(mutex_);
        clicks_.push_back(id);
    }
    std::vector<Shown> shown() {
        std::lock_guard lock(mutex_);
        return shown_;
    }
    std::vector<std::uint32_t> closed() {
        std::lock_guard lock(mutex_);
        return closed_;
    }

private:
    void Run() {
        while (!stop_) {
            // Waits at most 20 ms for traffic, which also bounds how long a queued click or the
            // stop flag goes unnoticed on a quiet bus.
            dbus_connection_read_write(connection_, 20);
            while (DBusMessage* message = dbus_connection_pop_message(connection_)) {
                if (dbus_message_is_method_call(message, kInterface, "Notify")) Notify(message);
                if (dbus_message_is_method_call(message, kInterface, "CloseNotification")) Close(message);
                dbus_message_unref(message);
            }
            // Swapping the queue out keeps the lock short: signals are sent without it, and a
            // click added meanwhile waits for the next round.
            std::vector<std::uint32_t> clicks;
            {
                std::lock_guard lock(mutex_);
                clicks.swap(clicks_);
            }
            for (std::uint32_t id : clicks) Signal("ActionInvoked", id, "default");
        }
    }

    // Reads the arguments strictly in the order of the Notify call, so a step left out would shift
    // all later fields. The expiry time that follows the hints is not read.
    void Notify(DBusMessage* call) {
        Shown shown;
        DBusMessageIter args;
        dbus_message_iter_init(call, &args);
        shown.appName = NextString(&args);
        dbus_message_iter_next(&args);  // replaces_id
        shown.icon = NextString(&args);
        shown.summary = NextString(&args);
        shown.body = NextString(&args);
        DBusMessageIter actions;
        dbus_message_iter_recurse(&args, &actions);
        while (dbus_message_iter_get_arg_type(&actions) == DBUS_TYPE_STRING) shown.actions.push_back(NextString(&actions));
        // Walking the inner iterator does not move the outer one, so the actions array still has
        // to be stepped over to reach the hints.
        dbus_message_iter_next(&args);
        DBusMessageIter hints;
        dbus_message_iter_recurse(&args, &hints);
        while (dbus_message_iter_get_arg_type(&hints) == DBUS_TYPE_DICT_ENTRY) {
            DBusMessageIter entry;
            DBusMessageIter variant;
            dbus_message_iter_recurse(&hints, &entry);
            const std::string key = NextString(&entry);
            dbus_message_iter_recurse(&entry, &variant);
            // A hint whose variant holds something other than a string, such as a number, reads as
            // empty here and matches neither key below.
            const std::string value = NextString(&variant);
            if (key == "image-path") shown.imagePath = value;
            if (key == "desktop-entry") shown.desktopEntry = value;
            dbus_message_iter_next(&hints);
        }
        {
            // Recorded before the reply goes out, so a caller that has received its id can count
            // on shown() containing the entry. Ids start at 1, which leaves 0 free to mean no
            // notification.
            std::lock_guard lock(mutex_);
            shown.id = ++lastId_;
            shown_.push_back(shown);
        }
        DBusMessage* reply = dbus_message_new_method_return(call);
        const dbus_uint32_t id = shown.id;
        dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        dbus_connection_send(connection_, reply, nullptr);
        dbus_message_unref(reply);
    }

    void Close(DBusMessage* call) {
        // Stays 0 if the call carries no such argument, a value Notify never hands out first.
        dbus_uint32_t id = 0;
        dbus_message_get_args(call, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        {
            std::lock_guard lock(mutex_);
            closed_.push_back(id);
        }
        DBusMessage* reply = dbus_message_new_method_return(call);
        dbus_connection_send(connection_, reply, nullptr);
        dbus_message_unref(reply);
    }

    // Broadcasts a signal from the connection that owns the service's name. libdbus takes the
    // address of each value, hence &action for a string that is already a pointer.
    void Signal(const char* name, dbus_uint32_t id, const char* action) {
        DBusMessage* signal = dbus_message_new_signal(kPath, kInterface, name);
        dbus_message_append_args(signal, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &action, DBUS_TYPE_INVALID);
        dbus_connection_send(connection_, signal, nullptr);
        // Writes the signal out now rather than leaving it for the next round of Run.
        dbus_connection_flush(connection_);
        dbus_message_unref(signal);
    }

    // Set by Start, then used by the listener thread until the destructor has joined it.
    DBusConnection* connection_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    // Guards the three lists and lastId_ below.
    std::mutex mutex_;
    std::vector<Shown> shown_;
    std::vector<std::uint32_t> closed_;
    std::vector<std::uint32_t> clicks_;
    std::uint32_t lastId_ = 0;
};

struct NotificationBusTest : ::testing::Test {
    // Static, so the captureless clock in Facility can read it; a test moves time by assigning to
    // it, and SetUp puts it back.
    static inline DateTime now{2026, 3, 30, 10, 0, 0};
    // The process id keeps test programs running at the same time out of one another's folders.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("crowdrun-notification-bus-" + std::to_string(getpid()));
    NotificationListener listener;

    void SetUp() override {
        if (const char* reason = std::getenv("CROWDRUN_NO_BUS_REASON")) GTEST_SKIP() << reason;
        if (DesktopNotifications::SessionBusAddress().empty())
            GTEST_SKIP() << "no session bus: ctest runs this under dbus-run-session";
        if (const rt::Result<void> started = listener.Start(); !started)
            GTEST_SKIP() << "cannot stand in for the desktop: " << started.error();
        // Clears reminders a previous run may have left, before a test creates its facility on
        // this folder.
        std::filesystem::remove_all(folder);
        now = DateTime(2026, 3, 30, 10, 0, 0);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The clock is the fixture's, so what is due depends on now and not on the time of day the
    // test runs.
    LocalNotifications Facility() const {
        return LocalNotifications(folder, [] { return now; }, DesktopNotifications("crowdrun", "Play"));
    }
};

}  // namespace

// Follows one reminder from schedule to removal. Two ids are in play: the one Schedule returns and
// the one the listener assigns, and a click on the second must come back as the first.
TEST_F(NotificationBusTest, ADueReminderArrivesWithItsTextsAndIconsAndAClickOpensIt) {
    LocalNotifications notifications = Facility();
    std::optional<LocalNotification> reminder = notifications.CreateNotification();
    ASSERT_TRUE(reminder.has_value());
    reminder->title = "One more run tonight?";
    reminder->body = "The boss is still standing.";
    reminder->group = "daily_evening";
    reminder->deliveryTime = DateTime(2026, 3, 30, 21, 0, 0);
    reminder->smallIcon = "applications-games";
    reminder->largeIcon = "/usr/share/pixmaps/crowdrun.png";
    const std::int64_t id = notifications.Schedule(*reminder);

    EXPECT_EQ(notifications.DeliverDue(), 0);
    EXPECT_TRUE(listener.shown().empty());
    // Exactly the delivery time, which must already count as due.
    now = DateTime(2026, 3, 30, 21, 0, 0);
    EXPECT_EQ(notifications.DeliverDue(), 1);

    const std::vector<Shown> shown = listener.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].appName, "crowdrun");
    EXPECT_EQ(shown[0].summary, "One more run tonight?");
    EXPECT_EQ(shown[0].body, "The boss is still standing.");
    EXPECT_EQ(shown[0].icon, "applications-games");
    EXPECT_EQ(shown[0].imagePath, "/usr/share/pixmaps/crowdrun.png");
    EXPECT_EQ(shown[0].desktopEntry, "crowdrun");
    // Actions travel as pairs of key and label; "default" is the key that the listener's click
    // sends back.
    EXPECT_EQ(shown[0].actions, (std::vector<std::string>{"default", "Play"}));
    EXPECT_EQ(notifications.Displayed().size(), 1u);

    listener.Click(shown[0].id);
    EXPECT_EQ(notifications.WaitForClick(5.0), id);

    notifications.RemoveAllDisplayed();
    EXPECT_TRUE(notifications.Displayed().empty());
    // The close is recorded on the listener's thread, so poll for up to 100 × 10 ms, one second.
    for (int i = 0; i < 100 && listener.closed().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(listener.closed(), (std::vector<std::uint32_t>{shown[0].id}));
}

namespace {

// The program's arguments as the kernel holds them, blanks for the separators.
std::string CommandLineOf(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline");
    std::stringstream text;
    text << file.rdbuf();
    std::string line = text.str();
    // The kernel ends each argument with a zero byte, so the last one gets a trailing blank too,
    // which the search for a whole id below relies on.
    for (char& c : line)
        if (c == '\0') c = ' ';
    return line;
}

}  // namespace

// The reminder passes to the child process through the save folder alone. The child delivers it,
// and after the click the same process must be running with the arguments of a started game.
TEST_F(NotificationBusTest, TheOneShotDelivererBecomesTheGameStartedFromTheClickedReminder) {
    std::int64_t id = 0;
    {
        // Uses the real clock, as the child process cannot see the fixture's now; a delivery time
        // one second in the past is due as soon as the child looks.
        LocalNotifications notifications(folder, [] { return DateTime::Now(); }, DesktopNotifications("crowdrun", "Play"));
        std::optional<LocalNotification> reminder = notifications.CreateNotification();
        ASSERT_TRUE(reminder.has_value());
        reminder->title = "We miss you!";
        reminder->deliveryTime = DateTime::Now().AddSeconds(-1);
        id = notifications.Schedule(*reminder);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game it becomes draws off screen and plays no sound, wherever the test runs.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string program = CROWDRUN_BINARY;
        std::string deliver = "--deliver-notifications";
        std::string saveOption = "--save-dir";
        std::string saveDir = folder.string();
        // execv wants writable, null-terminated strings and a closing null pointer; the named
        // strings above keep the storage alive for the call.
        char* const argv[] = {program.data(), deliver.data(), saveOption.data(), saveDir.data(), nullptr};
        execv(argv[0], argv);
        // Reached only if execv failed. _exit ends the child without running the test program's
        // own cleanup a second time.
        _exit(127);
    }
    for (int i = 0; i < 500 && listener.shown().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::vector<Shown> shown = listener.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].summary, "We miss you!");

    listener.Click(shown[0].id);
    // The closing blank makes the id match whole: 1 must not be found in 12.
    const std::string expected = "--save-dir " + folder.string() + " --from-notification " + std::to_string(id) + " ";
    std::string started;
    for (int i = 0; i < 500 && started.find(expected) == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Replacing a program by exec keeps its process id, so the child's pid shows the new
        // arguments once the switch has happened.
        started = CommandLineOf(child);
    }
    // The game, started from it, takes the shown reminders off the desktop.
    for (int i = 0; i < 1000 && listener.closed().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The game would go on running, so it is ended here, and waitpid reaps it so that no zombie
    // stays behind.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_NE(started.find(expected), std::string::npos) << started;
    EXPECT_EQ(listener.closed(), (std::vector<std::uint32_t>{shown[0].id}));
}
