#pragma once

#include "game/data/DataAsset.h"
#include "game/data/RewardType.h"

#include "engine/save/JsonReader.h"

#include <cstdint>
#include <string>
#include <vector>

// One row of the level table: what finishing that level id offers.
struct LevelConfigData {
    std::int32_t id = 0;
    std::string key;
    bool hasreward = false;
    float rewardpercent = 0.0f;
    RewardType rewardtype = RewardType::Hat;
    bool adsreward = false;

    void FromJson(const rt::JsonReader& r) {
        r.Field("id", id);
        r.Field("key", key);
        r.Field("hasreward", hasreward);
        r.Field("rewardpercent", rewardpercent);
        r.Field("rewardtype", rewardtype);
        r.Field("adsreward", adsreward);
    }
};

// The level table; row i describes current level id i.
class LevelConfig : public DataAsset {
public:
    std::string SheetName;
    std::string WorksheetName;
    std::vector<LevelConfigData> dataArray;

    void FromJson(const rt::JsonReader& r) {
        r.Field("SheetName", SheetName);
        r.Field("WorksheetName", WorksheetName);
        r.Field("dataArray", dataArray);
    }
};
