#pragma once

#include "game/data/Data.h"
#include "game/data/LevelAsset.h"
#include "game/data/LevelConfig.h"
#include "game/data/LevelSave.h"
#include "game/data/RewardType.h"

#include <memory>
#include <optional>
#include <string>

// The player's way through the levels: the level to play next, the boss
// counter, the last level a key was picked up at and the castles' enemies left.
// NewData, PassLevel, PassHighestLevel and SetEnemyLeft save at once; the
// rest reaches the store with the next save of this object or the save-all.
class DataLevel : public Data {
public:
    std::shared_ptr<LevelConfig> levelConfig;
    std::shared_ptr<LevelAsset> levelAsset;
    std::optional<LevelSave> levelSave;

    int CurrentLevelId() const { return levelSave->currentLevelId; }
    void SetCurrentLevelId(int id) { levelSave->currentLevelId = id; }
    int HighestLevelId() const { return levelSave->highestLevelId; }
    void SetHighestLevelId(int id) { levelSave->highestLevelId = id; }
    int LastestClaimed() const { return levelSave->lastestClaimed; }
    void SetLastestClaimed(int id) { levelSave->lastestClaimed = id; }
    int LatestKeyCollectted() const { return levelSave->latestKeyCollectted; }
    void SetLatestKeyCollectted(int id) { levelSave->latestKeyCollectted = id; }
    // The plain gold of a win not yet claimed (not saved here: it lands with the win).
    int UnclaimedWinGold() const { return levelSave->unclaimedWinGold; }
    void SetUnclaimedWinGold(int gold) { levelSave->unclaimedWinGold = gold; }

    void LoadData() override;
    void SaveData() override;
    void NewData() override;
    bool HasData() const override { return levelSave.has_value(); }

    void PassLevel();
    void PassHighestLevel();
    // Bonus levels are told by the map's level itself.
    bool IsLevelBonus() const { return false; }
    // A key is offered at most once per level id.
    bool CanShowItemKey(int currentLevel) const { return LatestKeyCollectted() < currentLevel; }
    void UpdateKeyCollectedAtLevel();

    // The level table's row for the current level; past the table's end, the defaults.
    bool HasReward() const;
    bool IsRewardAds() const;
    float GetRewardPercent() const;
    RewardType GetReward() const;

    void SetEnemyLeft(int level, int value);
    void SetEnemyLeft(int value) { SetEnemyLeft(HighestLevelId(), value); }
    int GetEnemyLeft(int level, const std::string& levelKey);
    int GetEnemyLeft() { return GetEnemyLeft(HighestLevelId(), "20"); }
    int GetEnemyLeftInAsset(const std::string& levelKey) const;

private:
    // Adds the record of a castle not yet fought, dropping the oldest past
    // the bound a save keeps.
    void AddCastle(const LevelSaveData& record);
    const LevelConfigData* CurrentRow() const;
};
