#pragma once

#include "engine/core/Listeners.h"
#include "game/data/Data.h"
#include "game/data/PlayerConfig.h"
#include "game/data/PlayerSave.h"

#include <optional>

// Upgrade levels, keys towards the next box, the skin and the game mode.
// Every setter saves at once.
class DataPlayer : public Data {
public:
    std::optional<PlayerSave> saveData;
    PlayerConfigData playerConfigData;  // the upgrade table's first row

    // Raised by SetKeyCollect with the value asked for, before clamping, so
    // the run screen lights that many key icons.
    rt::Listeners<int> OnKeyCollectChanged;

    int SpeedLevel() const { return saveData->speedLevel; }
    void SetSpeedLevel(int level) { Set(saveData->speedLevel, level); }
    int StrengthLevel() const { return saveData->strengthLevel; }
    void SetStrengthLevel(int level) { Set(saveData->strengthLevel, level); }
    int HealthLevel() const { return saveData->healthLevel; }
    void SetHealthLevel(int level) { Set(saveData->healthLevel, level); }
    int CoinLevel() const { return saveData->coinLevel; }
    void SetCoinLevel(int level) { Set(saveData->coinLevel, level); }
    int SkinId() const { return saveData->skinId; }
    void SetSkinId(int id) { Set(saveData->skinId, id); }
    int Mode() const { return saveData->mode; }
    void SetMode(int mode) { Set(saveData->mode, mode); }
    bool IsHardMode() const { return Mode() != 0; }
    int KeyCollect() const { return saveData->keyCollect; }
    // Stores value clamped to 0..PlayerSave::kMaxKeys, saves, then raises OnKeyCollectChanged(value).
    void SetKeyCollect(int value);

    // The argument is the level to be bought (current + 1).
    int GetHealthPrice(int level) const { return UpgradePrice(level); }
    int GetStrengthPrice(int level) const { return UpgradePrice(level); }
    int GetSpeedPrice(int level) const { return UpgradePrice(level); }
    int GetCoinPrice(int level) const { return level * playerConfigData.coinprice; }

    void LoadData() override;
    void SaveData() override;
    void NewData() override;
    bool HasData() const override { return saveData.has_value(); }

private:
    // Level 2 costs 125, each further level 75 more.
    static int UpgradePrice(int level) { return 75 * level - 25; }
    void Set(int& field, int value) {
        field = value;
        SaveData();
    }
};
