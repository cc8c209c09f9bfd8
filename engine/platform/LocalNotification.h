#pragma once

#include "engine/save/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace rt {

// One reminder as the game fills it in and the local-notification facility
// keeps it. `id` is given by the facility when the reminder is scheduled (0
// before); `group` names the channel it belongs to; the icons are icon names
// of the desktop's theme (or image files); `data` is the caller's own tag,
// handed back with the reminder, so a caller can find its own again.
struct LocalNotification {
    std::int64_t id = 0;
    std::string title;
    std::string body;
    std::string group;
    DateTime deliveryTime;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
    std::string data;
};

}  // namespace rt
