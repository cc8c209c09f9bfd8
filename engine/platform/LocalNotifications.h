#pragma once

#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/LocalNotification.h"
#include "engine/platform/NotificationChannel.h"
#include "engine/save/DateTime.h"
#include "engine/save/SaveStore.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// The device's local notifications: channels, reminders scheduled for a
// time, the ones already shown, and whether this run was started from one.
//
// Everything lives in the save file beside the records, so a reminder
// scheduled a moment before the game was killed is still there at the next
// start, and the one-shot deliverer (a user timer) sees what the game
// scheduled:
//   notification_channels(id, name, description)
//   notifications(id, state 'pending'|'displayed', channel, title, body,
//                 delivery, small_icon, large_icon, badge, data,
//                 desktop_id, delivered)
// `delivery` and `delivered` are local ISO-8601 times; `desktop_id` is the
// desktop's id of a shown notification (NULL where none could be shown).
// Every change is one transaction.
//
// A reminder falls due when the clock reaches its delivery time; DeliverDue
// shows the due ones through the desktop and marks them displayed. The save
// file failing does not stop the game: the failure is logged and the
// operation does nothing (CreateNotification gives none).
class LocalNotifications {
public:
    LocalNotifications(std::filesystem::path saveFolder, std::function<DateTime()> clock,
                       DesktopNotifications desktop);

    // The reminder this run was started from, as the command line told it.
    static void SetOpenedFrom(std::optional<std::int64_t> id);
    static std::optional<std::int64_t> OpenedFrom();

    void RegisterChannel(const NotificationChannel& channel);
    std::vector<NotificationChannel> Channels();

    // A blank reminder to fill in; nothing where the save file cannot be used.
    std::optional<LocalNotification> CreateNotification();
    // Stores it as pending and gives it its id (also returned); 0 on failure.
    std::int64_t Schedule(LocalNotification& notification);
    void CancelAllPending();
    void CancelPending(std::int64_t id);
    // Pending ones in delivery order.
    std::vector<LocalNotification> Pending();
    std::vector<LocalNotification> Displayed();

    bool OpenedFromNotification() const { return OpenedFrom().has_value(); }
    // Takes every shown reminder off the desktop and out of the list.
    void RemoveAllDisplayed();

    // Shows every pending reminder whose time has come; how many there were.
    int DeliverDue();
    // The reminder of a shown notification the player clicked within
    // `seconds`, if any (see DesktopNotifications::WaitForClick; 0: a click
    // that has already arrived).
    std::optional<std::int64_t> WaitForClick(double seconds);

    const std::filesystem::path& file() const { return file_; }

private:
    // Opens the store once, with the tables beside the records.
    Result<void> OpenStore();
    // Runs body on the store; a failure is logged with `what` and drops the
    // connection, so the next call tries the file afresh. False on failure.
    template <class F>
    bool Guarded(const char* what, F&& body);
    // Those in `state` due at `until` or before, in delivery order.
    std::vector<LocalNotification> Select(const char* state, const DateTime& until);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::function<DateTime()> clock_;
    DesktopNotifications desktop_;
    std::optional<SaveStore> store_;
};

}  // namespace rt
