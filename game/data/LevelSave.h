#pragma once

#include "game/data/LevelAsset.h"

#include "engine/save/JsonReader.h"
#include "engine/save/JsonWriter.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// Enemies left in one castle, keyed by the boss counter at which it was fought.
struct LevelSaveData {
    std::int32_t id = 0;
    std::int32_t enemyLeft = 0;

    void ToJson(rt::JsonWriter& w) const {
        w.Field("id", id);
        w.Field("enemyLeft", enemyLeft);
    }
    void FromJson(const rt::JsonReader& r) {
        r.Field("id", id);
        r.Field("enemyLeft", enemyLeft, 0, LevelAssetData::kMaxEnemyTotal);
    }
};

// The level progress record, saved under "DataLevel".
struct LevelSave {
    // No one plays this many levels; the bound keeps every count over level
    // ids, and the id's own growth, far from the end of an int32.
    static constexpr std::int32_t kMaxLevelId = 100'000'000;
    // Only the castle being fought matters; the others are history. Play
    // drops the oldest past the bound; a longer list written by hand keeps
    // its first entries.
    static constexpr std::size_t kMaxCastles = 1000;

    std::int32_t currentLevelId = 1;
    std::int32_t highestLevelId = 1;
    std::int32_t lastestClaimed = 1;
    std::int32_t latestKeyCollectted = 0;
    std::vector<LevelSaveData> dataList;
    // The plain gold of the last win, owed until its win screen is claimed:
    // the win lands in the store when it is won, so a game killed on that
    // screen pays this at its next start.
    std::int32_t unclaimedWinGold = 0;

    LevelSave() = default;
    LevelSave(std::int32_t current, std::int32_t highest, std::int32_t claimed)
        : currentLevelId(current), highestLevelId(highest), lastestClaimed(claimed) {}

    void ToJson(rt::JsonWriter& w) const {
        w.Field("currentLevelId", currentLevelId);
        w.Field("highestLevelId", highestLevelId);
        w.Field("lastestClaimed", lastestClaimed);
        w.Field("latestKeyCollectted", latestKeyCollectted);
        w.Field("dataList", dataList);
        w.Field("unclaimedWinGold", unclaimedWinGold);
    }
    void FromJson(const rt::JsonReader& r) {
        r.Field("currentLevelId", currentLevelId, 1, kMaxLevelId);
        r.Field("highestLevelId", highestLevelId, 1, kMaxLevelId);
        r.Field("lastestClaimed", lastestClaimed, 1, kMaxLevelId);
        r.Field("latestKeyCollectted", latestKeyCollectted, 0, kMaxLevelId);
        r.Field("dataList", dataList, kMaxCastles);
        r.FieldAddedLater("unclaimedWinGold", unclaimedWinGold, 0, std::numeric_limits<std::int32_t>::max());
    }
};
