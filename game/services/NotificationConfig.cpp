/*
 * Looks up a reminder's entry by kind with a linear scan in list order.
 */
#include "game/services/NotificationConfig.h"

#include <algorithm>

const NotiData* NotificationConfig::FindByType(NotiType type) const {
    const auto found =
        std::find_if(dataList.begin(), dataList.end(), [type](const NotiData& entry) { return entry.notiType == type; });
    // The pointer leads into dataList, so changing that list can leave it dangling.
    return found == dataList.end() ? nullptr : &*found;
}
