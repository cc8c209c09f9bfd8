/*
 * Loads the player's record and the upgrade table's first row through DataManager, and writes the
 * record back after changes. The getters and setters dereference saveData, so LoadData must have
 * found a record, or NewData made one, before they run.
 */
#include "game/data/DataPlayer.h"

#include "game/data/DataManager.h"

#include <algorithm>

namespace {
constexpr const char* kKey = "DataPlayer";
}

void DataPlayer::SetKeyCollect(int value) {
    saveData->keyCollect = std::clamp(value, 0, PlayerSave::kMaxKeys);
    SaveData();
    OnKeyCollectChanged.Invoke(value);
}

void DataPlayer::LoadData() {
    DataManager* manager = DataManager::Instance();
    const auto table = manager->GetDataConfig<PlayerConfig>();
    playerConfigData = table && !table->dataArray.empty() ? table->dataArray.front() : PlayerConfigData{};
    saveData = manager->LoadData<PlayerSave>(kKey);
}

void DataPlayer::SaveData() {
    if (saveData) DataManager::Instance()->SaveData(kKey, *saveData);
}

void DataPlayer::NewData() {
    saveData = PlayerSave{};
    SaveData();
}
