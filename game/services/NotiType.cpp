/*
 * Maps each reminder kind to a fixed text, which NotificationManager also stores as a tag to find
 * its come-back reminders again.
 */
#include "game/services/NotiType.h"

const char* NotiTypeName(NotiType type) {
    switch (type) {
        case NotiType::DAILY_12_AM: return "DAILY_12_AM";
        case NotiType::DAILY_9_PM: return "DAILY_9_PM";
        case NotiType::DAILY_RW_AVAILABLE_12: return "DAILY_RW_AVAILABLE_12";
        case NotiType::DAILY_RW_AVAILABLE_9: return "DAILY_RW_AVAILABLE_9";
        case NotiType::OFFLINE_3_DAY: return "OFFLINE_3_DAY";
        case NotiType::STAGE_REQUIRE_12: return "STAGE_REQUIRE_12";
        case NotiType::STAGE_REQUIRE_9: return "STAGE_REQUIRE_9";
        // Leaves the switch to share the final return with numbers outside the list.
        case NotiType::NONE: break;
    }
    return "NONE";
}
