/*
 * Satisfies the notification interface in a browser build, where showing, closing and waiting
 * return at once with no result. Show goes through Connect, which fails on each call but logs the
 * reason only the first time. tried_ remembers that and moves along with the object, so a new
 * owner does not log the line again.
 */
#include "engine/platform/DesktopNotifications.h"

#include "engine/core/Log.h"

#include <utility>

namespace rt {

// A browser page has no session bus: reminders are recorded and logged as on
// a desktop without one, and none is ever shown or clicked.

DesktopNotifications::DesktopNotifications(std::string appName, std::string actionLabel)
    : appName_(std::move(appName)), actionLabel_(std::move(actionLabel)) {}

DesktopNotifications::DesktopNotifications(DesktopNotifications&& other) noexcept
    : appName_(std::move(other.appName_)),
      actionLabel_(std::move(other.actionLabel_)),
      connection_(std::exchange(other.connection_, nullptr)),
      tried_(other.tried_) {}

DesktopNotifications& DesktopNotifications::operator=(DesktopNotifications&& other) noexcept {
    appName_ = std::move(other.appName_);
    actionLabel_ = std::move(other.actionLabel_);
    // Overwritten without a Disconnect first: no method here opens a connection that would need
    // closing.
    connection_ = std::exchange(other.connection_, nullptr);
    tried_ = other.tried_;
    return *this;
}

DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::Disconnect() noexcept { connection_ = nullptr; }

std::string DesktopNotifications::SessionBusAddress() { return {}; }

bool DesktopNotifications::Connect() {
    if (!tried_) Log::Info("No session bus: notifications are recorded, not shown on the desktop");
    tried_ = true;
    return false;
}

std::optional<std::uint32_t> DesktopNotifications::Show(const LocalNotification&) {
    Connect();
    return std::nullopt;
}

void DesktopNotifications::Close(std::uint32_t) {}

std::optional<std::uint32_t> DesktopNotifications::TakeSignals() { return std::nullopt; }

// Returns at once whatever time is passed, so a loop around it must get its pause elsewhere.
std::optional<std::uint32_t> DesktopNotifications::WaitForClick(double) { return std::nullopt; }

}  // namespace rt
