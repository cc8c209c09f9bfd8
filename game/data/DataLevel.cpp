/*
 * Tracks the player's level ids and how many enemies each castle has left, and answers questions
 * about the current level from the level table. The accessors read levelSave without checking it,
 * so LoadData or NewData must have filled it first. Castle counts come from the saved list when
 * the castle is known there and from the castle table otherwise.
 */
#include "game/data/DataLevel.h"

#include "game/data/DataManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kKey = "DataLevel";
constexpr int kDefaultEnemyTotal = 20;

}  // namespace

void DataLevel::LoadData() { levelSave = DataManager::Instance()->LoadData<LevelSave>(kKey); }

void DataLevel::SaveData() {
    if (levelSave) DataManager::Instance()->SaveData(kKey, *levelSave);
}

void DataLevel::NewData() {
    levelSave = LevelSave(1, 1, 1);
    SaveData();
}

// The last id the save keeps is played again after a win: one step past it
// would be stored, then cut back at the next start, taking the win away.
void DataLevel::PassLevel() {
    levelSave->currentLevelId = std::min(levelSave->currentLevelId + 1, LevelSave::kMaxLevelId);
    SaveData();
}

void DataLevel::PassHighestLevel() {
    levelSave->highestLevelId = std::min(levelSave->highestLevelId + 1, LevelSave::kMaxLevelId);
    SaveData();
}

void DataLevel::UpdateKeyCollectedAtLevel() {
    // Taking the larger id keeps the mark from falling when an earlier level is played, so
    // CanShowItemKey offers no second key there.
    levelSave->latestKeyCollectted = std::max(levelSave->latestKeyCollectted, levelSave->currentLevelId);
}

const LevelConfigData* DataLevel::CurrentRow() const {
    const int id = CurrentLevelId();
    // The id is the row index itself, with no shift: id 1 reads the second row. With 10 rows, id
    // 10 already has none.
    if (!levelConfig || id < 0 || id >= static_cast<int>(levelConfig->dataArray.size())) return nullptr;
    return &levelConfig->dataArray[static_cast<std::size_t>(id)];
}

bool DataLevel::HasReward() const {
    const LevelConfigData* row = CurrentRow();
    return row && row->hasreward;
}

bool DataLevel::IsRewardAds() const {
    const LevelConfigData* row = CurrentRow();
    return row && row->adsreward;
}

float DataLevel::GetRewardPercent() const {
    const LevelConfigData* row = CurrentRow();
    return row ? row->rewardpercent : 0.0f;
}

RewardType DataLevel::GetReward() const {
    const LevelConfigData* row = CurrentRow();
    // Hat is also the answer when there is no row, so it does not show by itself that a hat is
    // due; HasReward tells that.
    return row ? row->rewardtype : RewardType::Hat;
}

void DataLevel::SetEnemyLeft(int level, int value) {
    auto& records = levelSave->dataList;
    const auto found =
        std::find_if(records.begin(), records.end(), [level](const LevelSaveData& r) { return r.id == level; });
    if (found == records.end())
        AddCastle({level, value});
    else
        found->enemyLeft = value;
    // Saved at once: a battle lost or won just before the app is closed
    // must still count when the castle is fought again.
    SaveData();
}

int DataLevel::GetEnemyLeft(int level, const std::string& levelKey) {
    auto& records = levelSave->dataList;
    const auto found =
        std::find_if(records.begin(), records.end(), [level](const LevelSaveData& r) { return r.id == level; });
    if (found != records.end()) return found->enemyLeft;
    // A castle asked about for the first time starts at its table total. Its record is added in
    // memory only, unlike in SetEnemyLeft.
    const int total = GetEnemyLeftInAsset(levelKey);
    AddCastle({level, total});
    return total;
}

void DataLevel::AddCastle(const LevelSaveData& record) {
    auto& records = levelSave->dataList;
    // Leaves room for exactly one more: a list at the bound loses its first record, a longer one
    // is cut to kMaxCastles - 1. Oldest means added first, as an update does not move a record.
    if (records.size() >= LevelSave::kMaxCastles)
        records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(LevelSave::kMaxCastles - 1));
    records.push_back(record);
}

int DataLevel::GetEnemyLeftInAsset(const std::string& levelKey) const {
    // Gives rows something to refer to when there is no table; the search then ends at the default
    // count.
    static const std::vector<LevelAssetData> kNoRows;
    const auto& rows = levelAsset ? levelAsset->dataList : kNoRows;
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&levelKey](const LevelAssetData& r) { return r.key == levelKey; });
    if (found != rows.end()) return found->enemyTotal;
    rt::Log::Error("Castle \"{}\" is not in the castle table: it gets {} enemies", levelKey, kDefaultEnemyTotal);
    return kDefaultEnemyTotal;
}
