#pragma once

#include "game/data/DataAsset.h"
#include "game/data/RewardType.h"

#include "engine/save/JsonReader.h"

#include <cstdint>
#include <string>
#include <vector>

// One day of the daily reward calendar.
struct DailyRewardConfigData {
    std::int32_t id = 0;  // the day, from 1
    std::string key;
    RewardType rewardtype = RewardType::Gold;
    std::int32_t rewardvalue = 0;

    void FromJson(const rt::JsonReader& r) {
        r.Field("id", id);
        r.Field("key", key);
        r.Field("rewardtype", rewardtype);
        r.Field("rewardvalue", rewardvalue);
    }
};

// The calendar's days, in order; the row count is the number of days.
class DailyRewardConfig : public DataAsset {
public:
    std::string SheetName;
    std::string WorksheetName;
    std::vector<DailyRewardConfigData> dataArray;

    void FromJson(const rt::JsonReader& r) {
        r.Field("SheetName", SheetName);
        r.Field("WorksheetName", WorksheetName);
        r.Field("dataArray", dataArray);
    }
};
