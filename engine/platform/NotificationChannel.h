#pragma once

#include <string>

namespace rt {

// A kind of notification the player can tell apart (and, on a phone, mute):
// its id is the group of the notifications sent on it.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

}  // namespace rt
