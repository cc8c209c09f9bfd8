#pragma once

#include <cstdint>

// The kinds of reminder the notification texts are authored for. The game
// schedules DAILY_12_AM, DAILY_9_PM and OFFLINE_3_DAY.
enum class NotiType : std::int32_t {
    NONE = 0,
    DAILY_12_AM = 1,
    DAILY_9_PM = 2,
    DAILY_RW_AVAILABLE_12 = 3,
    DAILY_RW_AVAILABLE_9 = 4,
    OFFLINE_3_DAY = 5,
    STAGE_REQUIRE_12 = 6,
    STAGE_REQUIRE_9 = 7,
};

// "DAILY_12_AM" and so on; "NONE" for a value outside the list.
const char* NotiTypeName(NotiType type);
