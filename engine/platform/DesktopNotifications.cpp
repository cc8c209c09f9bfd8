/*
 * Shows notifications through libdbus and reports which one the player clicked. Show connects on
 * first use, blocks for the desktop's reply and keeps the returned id in open_; WaitForClick then
 * reads the socket, and TakeSignals matches the signals that arrived against those ids. The first
 * failure to connect, or to get an id back, leaves tried_ set without a connection, so the object
 * never tries the bus again. Each object owns its own private connection, which a move hands over.
 */
#include "engine/platform/DesktopNotifications.h"

#include "engine/core/Log.h"

#include <dbus/dbus.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace rt {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kClickAction = "default";
// A desktop answers in milliseconds; one that hangs must not hang the game.
constexpr int kReplyMilliseconds = 2000;
constexpr std::int32_t kServerDecidesExpiry = -1;

// Frees a libdbus error on every path out.
struct BusError {
    DBusError error;
    BusError() { dbus_error_init(&error); }
    ~BusError() { dbus_error_free(&error); }
    BusError(const BusError&) = delete;
    BusError& operator=(const BusError&) = delete;
    bool set() const { return dbus_error_is_set(&error); }
    std::string text() const { return set() ? std::string(error.name) + ": " + error.message : "no answer"; }
};

// Drops one message reference at the end of the scope. Null is accepted, so the result of a failed
// call can be wrapped first and tested afterwards.
struct MessageOwner {
    DBusMessage* message;
    explicit MessageOwner(DBusMessage* m) : message(m) {}
    ~MessageOwner() {
        if (message) dbus_message_unref(message);
    }
    MessageOwner(const MessageOwner&) = delete;
    MessageOwner& operator=(const MessageOwner&) = delete;
};

void AppendString(DBusMessageIter* iter, const std::string& text) {
    const char* value = text.c_str();
    // libdbus takes the address of the value, which for a string is a pointer to the char pointer.
    // It copies the text, so the local may go out of scope.
    dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &value);
}

void AppendStringHint(DBusMessageIter* hints, const char* key, const std::string& text) {
    DBusMessageIter entry;
    DBusMessageIter variant;
    // One entry of the hints dictionary: the key, then the text inside a variant. Containers close
    // innermost first, and a parent iterator may not be used while its child is open.
    dbus_message_iter_open_container(hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, DBUS_TYPE_STRING_AS_STRING, &variant);
    AppendString(&variant, text);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(hints, &entry);
}

// The Notify call: app name, no notification to replace, icon, summary,
// body, the click action, hints, and the desktop's own expiry.
DBusMessage* NotifyCall(const std::string& appName, const std::string& actionLabel,
                        const LocalNotification& notification) {
    // The caller owns the returned message and must unreference it. Null means libdbus could not
    // create it.
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
    if (!call) return nullptr;
    DBusMessageIter args;
    dbus_message_iter_init_append(call, &args);
    AppendString(&args, appName);
    const dbus_uint32_t replaces = 0;
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
    AppendString(&args, notification.smallIcon);
    AppendString(&args, notification.title);
    AppendString(&args, notification.body);

    // Actions form a flat list of key and label pairs. The key comes back in the ActionInvoked
    // signal, where TakeSignals compares it with the same constant; the label is only display
    // text.
    DBusMessageIter actions;
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &actions);
    AppendString(&actions, kClickAction);
    AppendString(&actions, actionLabel);
    dbus_message_iter_close_container(&args, &actions);

    DBusMessageIter hints;
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    AppendStringHint(&hints, "desktop-entry", appName);
    if (!notification.largeIcon.empty()) AppendStringHint(&hints, "image-path", notification.largeIcon);
    dbus_message_iter_close_container(&args, &hints);

    const dbus_int32_t expiry = kServerDecidesExpiry;
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expiry);
    return call;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string appName, std::string actionLabel)
    : appName_(std::move(appName)), actionLabel_(std::move(actionLabel)) {}

// The source is left with a null connection, so its destructor closes nothing and the bus
// connection is released once.
DesktopNotifications::DesktopNotifications(DesktopNotifications&& other) noexcept
    : appName_(std::move(other.appName_)),
      actionLabel_(std::move(other.actionLabel_)),
      connection_(std::exchange(other.connection_, nullptr)),
      tried_(other.tried_),
      open_(std::move(other.open_)) {}

DesktopNotifications& DesktopNotifications::operator=(DesktopNotifications&& other) noexcept {
    if (this != &other) {
        // The connection held so far must be released before its pointer is overwritten. The
        // self-assignment test above keeps this from closing the very connection that is to be
        // kept.
        Disconnect();
        appName_ = std::move(other.appName_);
        actionLabel_ = std::move(other.actionLabel_);
        connection_ = std::exchange(other.connection_, nullptr);
        tried_ = other.tried_;
        open_ = std::move(other.open_);
    }
    return *this;
}

DesktopNotifications::~DesktopNotifications() { Disconnect(); }

void DesktopNotifications::Disconnect() noexcept {
    if (!connection_) return;
    // libdbus requires a private connection to be closed before its last reference is dropped.
    // tried_ stays as it is, so disconnecting after a failed Show also rules out reconnecting.
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
    connection_ = nullptr;
}

std::string DesktopNotifications::SessionBusAddress() {
    // A variable that is set but empty counts as unset, here and for the runtime directory below.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    // Where the user's service manager runs the bus, it listens here. No
    // other fallback: starting a bus of our own is not the game's business.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat info {};
        // The path is returned only if a socket exists there, so a missing or ordinary file ends
        // in the empty result that Connect treats as no bus.
        if (stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return "unix:path=" + socket;
    }
    return {};
}

bool DesktopNotifications::Connect() {
    if (connection_) return true;
    if (tried_) return false;
    // Set before the attempt, so every failure below is final and logged once, however often Show
    // or Close is called.
    tried_ = true;
    const std::string address = SessionBusAddress();
    if (address.empty()) {
        Log::Info("No session bus: notifications are recorded, not shown on the desktop");
        return false;
    }
    BusError error;
    // A private connection is not shared with other libdbus users in the process, which is what
    // allows Disconnect to close it. It must register with the bus before it sends anything else.
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error.error);
    if (connection && !dbus_bus_register(connection, &error.error)) {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        connection = nullptr;
    }
    if (!connection) {
        Log::Info("No session bus at {} ({}): notifications are recorded, not shown on the desktop", address,
                  error.text());
        return false;
    }
    // A bus that goes away is a desktop that logged out, not a reason to quit.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    // Passing an error makes this call wait for the bus's answer. A failure costs only the click
    // and close signals; the connection is still kept for showing notifications.
    dbus_bus_add_match(connection, "type='signal',interface='org.freedesktop.Notifications'", &error.error);
    if (error.set()) Log::Warning("Clicks on notifications will not be seen: {}", error.text());
    connection_ = connection;
    return true;
}

std::optional<std::uint32_t> DesktopNotifications::Show(const LocalNotification& notification) {
    if (!Connect()) return std::nullopt;
    MessageOwner call(NotifyCall(appName_, actionLabel_, notification));
    // A message that could not be built leaves the connection open, so a later Show can try again.
    if (!call.message) return std::nullopt;
    BusError error;
    // Blocks for at most kReplyMilliseconds. Signals that arrive meanwhile stay in the
    // connection's queue and are matched later, once the new id is in open_.
    MessageOwner reply(
        dbus_connection_send_with_reply_and_block(connection_, call.message, kReplyMilliseconds, &error.error));
    dbus_uint32_t desktopId = 0;
    // A timeout, an error reply and a reply without an id all end here. Since the connection is
    // then dropped for good, a hanging desktop costs this wait only once.
    if (!reply.message ||
        !dbus_message_get_args(reply.message, &error.error, DBUS_TYPE_UINT32, &desktopId, DBUS_TYPE_INVALID)) {
        // No notification service on this bus: say so once and stop asking.
        Log::Info("The desktop shows no notifications ({}): they are recorded, not shown", error.text());
        Disconnect();
        return std::nullopt;
    }
    open_.push_back(desktopId);
    return desktopId;
}

// The id stays in open_ until the desktop's NotificationClosed signal has been read, so
// WaitForClick still counts the notification as open until then.
void DesktopNotifications::Close(std::uint32_t desktopId) {
    if (!Connect()) return;
    MessageOwner call(dbus_message_new_method_call(kService, kPath, kInterface, "CloseNotification"));
    if (!call.message) return;
    const dbus_uint32_t id = desktopId;
    dbus_message_append_args(call.message, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    // No answer is awaited: one the desktop has already closed is no error worth a wait.
    dbus_connection_send(connection_, call.message, nullptr);
    // Sending only queues the message, and no main loop runs here to write it out, so the queue is
    // flushed at once.
    dbus_connection_flush(connection_);
}

// Needs an open connection, which WaitForClick checks. It stops at the first click on one of ours
// and leaves later messages queued for the next call.
std::optional<std::uint32_t> DesktopNotifications::TakeSignals() {
    while (DBusMessage* raw = dbus_connection_pop_message(connection_)) {
        MessageOwner message(raw);
        // Both signals go to every client of the bus: only ours count.
        dbus_uint32_t id = 0;
        const char* action = "";
        const bool clicked = dbus_message_is_signal(raw, kInterface, "ActionInvoked") &&
                             dbus_message_get_args(raw, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &action,
                                                   DBUS_TYPE_INVALID);
        const bool closed = !clicked && dbus_message_is_signal(raw, kInterface, "NotificationClosed") &&
                            dbus_message_get_args(raw, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        const auto ours = std::find(open_.begin(), open_.end(), id);
        if ((!clicked && !closed) || ours == open_.end()) continue;
        // A click also removes the id, so a closing signal that follows it is ignored. With 7 and
        // 9 open, a default action on 7 returns 7 and leaves 9; a later close of 7 finds no match.
        // Any other action key leaves the notification open.
        if (closed) {
            open_.erase(ours);
        } else if (std::string_view(action) == kClickAction) {
            open_.erase(ours);
            return id;
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> DesktopNotifications::WaitForClick(double seconds) {
    if (!connection_) return std::nullopt;
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so unrelated signals that wake the loop cannot prolong the wait:
    // of 1.5 seconds, a wake-up after 400 ms leaves about 1100 ms.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // Clamped at zero because libdbus takes a timeout of -1 as waiting without limit.
        const auto left =
            std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        // Everything that arrived is read even with none of ours open, so the
        // other programs' signals never pile up unread.
        const bool connected = dbus_connection_read_write(connection_, open_.empty() ? 0 : static_cast<int>(left));
        // Signals are taken before the exit tests, so a click that arrived just before the bus
        // went away or the time ran out is still returned.
        if (auto clicked = TakeSignals()) return clicked;
        if (!connected || open_.empty() || left == 0) return std::nullopt;
    }
}

}  // namespace rt
