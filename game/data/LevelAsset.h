#pragma once

#include "game/data/DataAsset.h"

#include "engine/save/JsonReader.h"

#include <cstdint>
#include <string>
#include <vector>

// How many enemies the castle with this key holds.
struct LevelAssetData {
    std::string key;
    std::int32_t id = 0;
    std::int32_t enemyTotal = 0;

    void FromJson(const rt::JsonReader& r) {
        r.Field("key", key);
        r.Field("id", id);
        r.Field("enemyTotal", enemyTotal);
    }
};

// The castle enemy table.
class LevelAsset : public DataAsset {
public:
    LevelAsset() { dataList.reserve(20); }

    std::vector<LevelAssetData> dataList;

    void FromJson(const rt::JsonReader& r) { r.Field("dataList", dataList); }
};
