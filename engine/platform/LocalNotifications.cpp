/*
 * Keeps channels and reminders as rows of the save file and moves each reminder from pending to
 * displayed, or deletes it. Operations on the file pass through Guarded, which opens the store on
 * first use, runs their SQL and logs a failure. Schedule writes a pending row; DeliverDue selects
 * the rows whose time has come, shows them and marks them displayed. RemoveAllDisplayed and
 * WaitForClick rely on the desktop id stored with that mark to match rows with notifications on
 * screen.
 */
#include "engine/platform/LocalNotifications.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace rt {

namespace {

// The game's store and the one-shot deliverer may hold the file at once.
constexpr int kBusyMilliseconds = 1000;

constexpr const char* kPending = "pending";
constexpr const char* kDisplayed = "displayed";
// Upper bound that lets through delivery times up to the end of year 9999, so Pending and
// Displayed can share Select with DeliverDue.
const DateTime kLatest(9999, 12, 31, 23, 59, 59);

// Shared by the whole process and built on first use, so it can be set before a LocalNotifications
// exists.
std::optional<std::int64_t>& OpenedFromSetting() {
    static std::optional<std::int64_t> id;
    return id;
}

void CreateTables(Database& database) {
    database.Exec(
        "CREATE TABLE IF NOT EXISTS notification_channels("
        "id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, description TEXT NOT NULL)");
    // AUTOINCREMENT never hands out a deleted row's id again, so an id kept from a cancelled
    // reminder cannot come to mean a later one. A column added here does not reach a file that
    // already has the table, since IF NOT EXISTS leaves it as it is.
    database.Exec(
        "CREATE TABLE IF NOT EXISTS notifications("
        "id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "state TEXT NOT NULL CHECK(state IN ('pending', 'displayed')), "
        "channel TEXT NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL, delivery TEXT NOT NULL, "
        "small_icon TEXT NOT NULL, large_icon TEXT NOT NULL, badge INTEGER, data TEXT NOT NULL, "
        "desktop_id INTEGER, delivered TEXT)");
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path saveFolder, std::function<DateTime()> clock,
                                       DesktopNotifications desktop)
    : folder_(std::move(saveFolder)),
      file_(folder_ / "save.db"),
      clock_(std::move(clock)),
      desktop_(std::move(desktop)) {}

void LocalNotifications::SetOpenedFrom(std::optional<std::int64_t> id) { OpenedFromSetting() = id; }

std::optional<std::int64_t> LocalNotifications::OpenedFrom() { return OpenedFromSetting(); }

Result<void> LocalNotifications::OpenStore() {
    if (store_) return {};
    // Opened as the save store opens its file (checked, a broken one moved
    // aside), the tables added beside the records.
    Result<SaveStore> store = SaveStore::Open(folder_);
    if (!store) return Failure{store.error()};
    // Set before the tables are created, so that step too waits up to a second for another
    // connection's lock.
    sqlite3_busy_timeout(store->database().Handle(), kBusyMilliseconds);
    if (Result<void> tables = Database::Attempt([&] { CreateTables(store->database()); }); !tables) return tables;
    store_.emplace(std::move(store).value());
    return {};
}

// Results leave the body through its captures, so after a failure the caller returns whatever they
// hold by then. A body must not call another guarded method: a failure in that one would reset
// store_ while the outer body still uses its database.
template <class F>
bool LocalNotifications::Guarded(const char* what, F&& body) {
    Result<void> done = OpenStore();
    if (done) done = Database::Attempt([&] { body(store_->database()); });
    if (done) return true;
    Log::Error("Notifications: could not {} in {}: {}", what, file_.string(), done.error());
    store_.reset();
    return false;
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    Guarded("register channel", [&](Database& database) {
        // Updating in place lets a channel be registered again at every start: a renamed one keeps
        // its row, and with it its place in Channels, which sorts by rowid.
        auto upsert = database.Prepare(
            "INSERT INTO notification_channels(id, name, description) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(id) DO UPDATE SET name = excluded.name, description = excluded.description");
        upsert.Bind(1, channel.id).Bind(2, channel.name).Bind(3, channel.description);
        upsert.Step();
    });
}

std::vector<NotificationChannel> LocalNotifications::Channels() {
    std::vector<NotificationChannel> channels;
    Guarded("read channels", [&](Database& database) {
        auto rows = database.Prepare("SELECT id, name, description FROM notification_channels ORDER BY rowid");
        while (rows.Step()) channels.push_back({rows.ColumnText(0), rows.ColumnText(1), rows.ColumnText(2)});
    });
    return channels;
}

std::optional<LocalNotification> LocalNotifications::CreateNotification() {
    if (!Guarded("open the notification list", [](Database&) {})) return std::nullopt;
    return LocalNotification{};
}

std::int64_t LocalNotifications::Schedule(LocalNotification& notification) {
    Guarded("schedule a notification", [&](Database& database) {
        auto insert = database.Prepare(
            "INSERT INTO notifications(state, channel, title, body, delivery, small_icon, large_icon, badge, data) "
            "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        insert.Bind(1, kPending).Bind(2, notification.group).Bind(3, notification.title).Bind(4, notification.body);
        insert.Bind(5, notification.deliveryTime.ToIso()).Bind(6, notification.smallIcon);
        insert.Bind(7, notification.largeIcon);
        // Left unbound, the parameter is NULL, which Select reads back as no badge rather than
        // badge 0.
        if (notification.badgeNumber) insert.Bind(8, *notification.badgeNumber);
        insert.Bind(9, notification.data);
        insert.Step();
        // The id column is the table's rowid, and SQLite keeps this value per connection, so
        // another process's insert cannot be picked up here.
        notification.id = sqlite3_last_insert_rowid(database.Handle());
    });
    return notification.id;
}

void LocalNotifications::CancelAllPending() {
    Guarded("cancel the pending notifications", [](Database& database) {
        database.Exec("DELETE FROM notifications WHERE state = 'pending'");
    });
}

void LocalNotifications::CancelPending(std::int64_t id) {
    Guarded("cancel a notification", [&](Database& database) {
        auto remove = database.Prepare("DELETE FROM notifications WHERE id = ?1 AND state = 'pending'");
        remove.Bind(1, id);
        remove.Step();
    });
}

std::vector<LocalNotification> LocalNotifications::Select(const char* state, const DateTime& until) {
    std::vector<LocalNotification> list;
    Guarded("read the notifications", [&](Database& database) {
        auto rows = database.Prepare(
            "SELECT id, title, body, channel, delivery, small_icon, large_icon, badge, data FROM notifications "
            "WHERE state = ?1 AND delivery <= ?2 ORDER BY delivery, id");
        rows.Bind(1, std::string_view(state)).Bind(2, until.ToIso());  // ISO text sorts as the time does
        while (rows.Step()) {
            LocalNotification notification;
            notification.id = rows.ColumnInt(0);
            notification.title = rows.ColumnText(1);
            notification.body = rows.ColumnText(2);
            notification.group = rows.ColumnText(3);
            // Written by us as ISO text; anything else reads as the zero date, due at once.
            notification.deliveryTime = DateTime::FromIso(rows.ColumnText(4)).value_or(DateTime{});
            notification.smallIcon = rows.ColumnText(5);
            notification.largeIcon = rows.ColumnText(6);
            if (!rows.ColumnIsNull(7)) notification.badgeNumber = static_cast<int>(rows.ColumnInt(7));
            notification.data = rows.ColumnText(8);
            list.push_back(std::move(notification));
        }
    });
    return list;
}

std::vector<LocalNotification> LocalNotifications::Pending() { return Select(kPending, kLatest); }

std::vector<LocalNotification> LocalNotifications::Displayed() { return Select(kDisplayed, kLatest); }

void LocalNotifications::RemoveAllDisplayed() {
    Guarded("remove the shown notifications", [&](Database& database) {
        // The desktop ids are read before the delete takes them away, and the notifications are
        // closed after it, so a failed delete leaves them on screen with their rows.
        auto shown = database.Prepare("SELECT desktop_id FROM notifications WHERE state = 'displayed'");
        std::vector<std::uint32_t> desktopIds;
        while (shown.Step())
            if (!shown.ColumnIsNull(0)) desktopIds.push_back(static_cast<std::uint32_t>(shown.ColumnInt(0)));
        shown.Reset();
        database.Exec("DELETE FROM notifications WHERE state = 'displayed'");
        for (const std::uint32_t id : desktopIds) desktop_.Close(id);
    });
}

// Takes the due reminders oldest first and drops one when a later one has the same group. With A
// at 9:00, B at 9:05 and A at 9:10 all due, the first A is deleted, B and the second A are shown,
// and the result is 2.
int LocalNotifications::DeliverDue() {
    const DateTime now = clock_();
    const std::vector<LocalNotification> due = Select(kPending, now);
    int delivered = 0;
    for (std::size_t i = 0; i < due.size(); ++i) {
        const LocalNotification& notification = due[i];
        // After days away, a channel's reminders are all due at once: only its
        // newest is worth showing, the older ones are dropped unseen.
        const bool superseded = std::any_of(due.begin() + static_cast<std::ptrdiff_t>(i) + 1, due.end(),
                                            [&](const LocalNotification& later) { return later.group == notification.group; });
        if (superseded) {
            CancelPending(notification.id);
            continue;
        }
        // Shown before it is marked, so a run killed in between repeats the reminder instead of
        // losing it. Without a desktop id it is still marked displayed, with desktop_id NULL, and
        // counted.
        const std::optional<std::uint32_t> desktopId = desktop_.Show(notification);
        const bool marked = Guarded("mark a notification shown", [&](Database& database) {
            auto update = database.Prepare(
                "UPDATE notifications SET state = 'displayed', desktop_id = ?2, delivered = ?3 "
                "WHERE id = ?1 AND state = 'pending'");
            update.Bind(1, notification.id);
            if (desktopId) update.Bind(2, *desktopId);
            update.Bind(3, now.ToIso());
            update.Step();
        });
        // The store has just failed, so the remaining reminders stay pending for a later call.
        if (!marked) break;
        ++delivered;
    }
    return delivered;
}

std::optional<std::int64_t> LocalNotifications::WaitForClick(double seconds) {
    const std::optional<std::uint32_t> desktopId = desktop_.WaitForClick(seconds);
    if (!desktopId) return std::nullopt;
    std::optional<std::int64_t> id;
    Guarded("find the clicked notification", [&](Database& database) {
        // Nothing makes desktop_id unique, so where several rows carry the same one the newest is
        // taken.
        auto row = database.Prepare("SELECT id FROM notifications WHERE desktop_id = ?1 ORDER BY id DESC");
        row.Bind(1, *desktopId);
        if (row.Step()) id = row.ColumnInt(0);
    });
    return id;
}

}  // namespace rt
