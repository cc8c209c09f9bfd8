#pragma once

#include "game/data/DataAsset.h"
#include "game/services/NotiData.h"
#include "game/services/NotiType.h"

#include "engine/save/JsonReader.h"

#include <vector>

// The reminders' texts, icons and channels, one entry per kind
// (content/config/NotificationConfig.json).
class NotificationConfig : public DataAsset {
public:
    std::vector<NotiData> dataList;

    // The first entry of that kind; null when there is none.
    const NotiData* FindByType(NotiType type) const;

    void FromJson(const rt::JsonReader& r) { r.Field("dataList", dataList); }
};
