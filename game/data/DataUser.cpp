/*
 * Loads, saves and creates the user record through DataManager, stamping a new one with the moment
 * it was made.
 */
#include "game/data/DataUser.h"

#include "game/data/DataManager.h"

#include <spdlog/fmt/fmt.h>

namespace {
constexpr const char* kKey = "DataUser";

// The date as the device shows it by default, e.g. "12/23/2026 14:05:09".
std::string DeviceDateText(const rt::DateTime& time) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", time.Month(), time.Day(), time.Year(), time.Hour(),
                       time.Minute(), time.Second());
}
}  // namespace

void DataUser::LoadData() { saveData = DataManager::Instance()->LoadData<UserSave>(kKey); }

void DataUser::SaveData() {
    if (saveData) DataManager::Instance()->SaveData(kKey, *saveData);
}

void DataUser::NewData() {
    saveData = UserSave{};
    saveData->startTime = DataManager::Now();
    // The text is built from the stored startTime, not from a second clock reading, so both name
    // the same instant.
    saveData->startTimeString = DeviceDateText(saveData->startTime);
}
