#pragma once

#include "game/data/DataAsset.h"

#include "engine/save/JsonReader.h"

#include <cstdint>
#include <string>
#include <vector>

// How many enemies the castle with this key holds.
struct LevelAssetData {
    // As many as the runners a level can hand out (its markers): a garrison
    // larger could never be beaten, and each enemy is a body in the battle.
    static constexpr std::int32_t kMaxEnemyTotal = 2000;

    std::string key;
    std::int32_t id = 0;
    std::int32_t enemyTotal = 0;

    void FromJson(const rt::JsonReader& r) {
        r.Field("key", key);
        r.Field("id", id);
        r.Field("enemyTotal", enemyTotal, 0, kMaxEnemyTotal);
    }
};

// The castle enemy table.
class LevelAsset : public DataAsset {
public:
    LevelAsset() { dataList.reserve(20); }

    std::vector<LevelAssetData> dataList;

    void FromJson(const rt::JsonReader& r) { r.Field("dataList", dataList); }
};
