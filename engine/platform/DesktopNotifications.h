#pragma once

#include "engine/platform/LocalNotification.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DBusConnection;

namespace rt {

// The desktop's own notification service: the freedesktop notification
// interface (org.freedesktop.Notifications) on the user's session bus,
// reached through libdbus. A shown notification carries one action,
// "default", the one a click on it invokes.
//
// The bus is reached on first use: the address in DBUS_SESSION_BUS_ADDRESS,
// else the user's bus socket $XDG_RUNTIME_DIR/bus. Where there is neither,
// or nothing on it shows notifications, one log line says so and every later
// call quietly shows nothing: a game without a desktop (headless, CI) only
// records its reminders.
class DesktopNotifications {
public:
    // appName: who the desktop says the notification is from; actionLabel:
    // the text of the click action, where the desktop shows one.
    DesktopNotifications(std::string appName, std::string actionLabel);
    DesktopNotifications(DesktopNotifications&& other) noexcept;
    DesktopNotifications& operator=(DesktopNotifications&& other) noexcept;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;
    ~DesktopNotifications();

    // The desktop's id of the shown notification; nothing where none can be shown.
    std::optional<std::uint32_t> Show(const LocalNotification& notification);
    void Close(std::uint32_t desktopId);

    // Waits up to `seconds` for the player to act on one of the notifications
    // shown through this connection: the desktop id of the one clicked, or
    // nothing once every one shown has been closed, or the time is up. With
    // 0 it only looks at what has arrived.
    std::optional<std::uint32_t> WaitForClick(double seconds);

    static std::string SessionBusAddress();

private:
    bool Connect();
    void Disconnect() noexcept;
    // Reads the signals that have arrived: clicks and closings of ours.
    std::optional<std::uint32_t> TakeSignals();

    std::string appName_;
    std::string actionLabel_;
    DBusConnection* connection_ = nullptr;
    bool tried_ = false;
    std::vector<std::uint32_t> open_;  // shown here and neither clicked nor closed yet
};

}  // namespace rt
