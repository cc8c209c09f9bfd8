#pragma once

#include "game/data/Data.h"
#include "game/data/UserSave.h"

#include <optional>

// Music, sound and vibration switches, the first start and the high rating.
// The switches save at once; a fresh record waits for the first change or save-all.
class DataUser : public Data {
public:
    std::optional<UserSave> saveData;

    UserSave& UserSaveData() { return *saveData; }

    bool HasMusic() const { return saveData->isMusicOn; }
    bool HasSound() const { return saveData->isSoundOn; }
    bool HasVibration() const { return saveData->isVibrationOn; }
    void SetMusic(bool isOn) { Set(saveData->isMusicOn, isOn); }
    void SetSound(bool isOn) { Set(saveData->isSoundOn, isOn); }
    void SetVibration(bool isOn) { Set(saveData->isVibrationOn, isOn); }

    void LoadData() override;
    void SaveData() override;
    void NewData() override;
    bool HasData() const override { return saveData.has_value(); }

private:
    void Set(bool& field, bool isOn) {
        field = isOn;
        SaveData();
    }
};
