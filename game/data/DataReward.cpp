/*
 * Keeps the daily reward calendar by pairing each table row with the saved entry at the same
 * position. LoadData reads the record, NewData or UpdateData fills in missing entries, and
 * InitData then moves the day on by the date and builds the views. The views point into both
 * lists, so a claim made through a view lands in the record that SaveData writes.
 */
#include "game/data/DataReward.h"

#include "game/data/DataManager.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace {
constexpr const char* kKey = "DataReward";

DailyRewardSaveData Unclaimed(const DailyRewardConfigData& day) { return {day.id, 0, true}; }
}  // namespace

const std::vector<DailyRewardConfigData>& DataReward::Days() const {
    // Static, so the returned reference stays valid when no table is set.
    static const std::vector<DailyRewardConfigData> kNoDays;
    return dailyRewardConfigData ? dailyRewardConfigData->dataArray : kNoDays;
}

// dailyRewardConfigData must be set before this runs: without it Days() is empty and any stored
// day is cut to 1.
void DataReward::LoadData() {
    dailyRewardSaveData = DataManager::Instance()->LoadData<DailyRewardSave>(kKey);
    if (!dailyRewardSaveData) return;
    // The day reached is one of the calendar's days; anything else would count
    // days that do not exist.
    int& day = dailyRewardSaveData->ClaimDay;
    // With 7 days, a stored 9 becomes 7 and a stored 0 becomes 1. The inner max keeps the upper
    // bound at 1 for an empty table, as std::clamp needs low <= high.
    const int kept = std::clamp(day, 1, std::max(1, static_cast<int>(Days().size())));
    if (kept == day) return;
    rt::JsonReader::LogOutOfRange(kKey, "ClaimDay", day, kept);
    day = kept;
}

void DataReward::SaveData() {
    if (dailyRewardSaveData) DataManager::Instance()->SaveData(kKey, *dailyRewardSaveData);
}

void DataReward::NewData() {
    dailyRewardSaveData = DailyRewardSave{};
    for (const DailyRewardConfigData& day : Days()) dailyRewardSaveData->dataList.push_back(Unclaimed(day));
    SaveData();
}

bool DataReward::HasUpdateData() { return dailyRewardSaveData->dataList.size() < Days().size(); }

void DataReward::UpdateData() {
    auto& entries = dailyRewardSaveData->dataList;
    // Entries match table rows by position, so new ones go at the end and existing claims stay
    // with their days.
    for (std::size_t i = entries.size(); i < Days().size(); ++i) entries.push_back(Unclaimed(Days()[i]));
}

void DataReward::InitData() {
    DailyRewardSave& save = *dailyRewardSaveData;
    const rt::DateTime now = DataManager::Now();
    // A claim dated later than the clock was made while the clock was set
    // ahead; kept, no day would be claimable until that date comes.
    if (save.LastClaimDate > now) {
        rt::Log::Error("The daily reward was last claimed on {}, later than the clock ({}); the calendar goes on "
                       "from today",
                       save.LastClaimDate.ToIso(), now.ToIso());
        // Dating the claim today makes the day difference below 0, so the calendar can move on no
        // earlier than the next date.
        save.LastClaimDate = now;
        SaveData();
    }
    const auto days = rt::DateTime::DaysBetweenCalendarDates(now, save.LastClaimDate);
    if (days > 0) {
        save.isShow = true;
        const int dayCount = static_cast<int>(Days().size());
        if (save.ClaimDay < dayCount) {
            // ClaimDay counts from 1 and dataList from 0. With ClaimDay 3, entry 2 is checked:
            // once claimed, the day becomes 4. It rises by one at most, even after a week away.
            const int current = save.ClaimDay - 1;
            // An unclaimed day stays the current day, however many days pass.
            if (current >= 0 && current < static_cast<int>(save.dataList.size()) && !save.dataList[current].canClaim)
                ++save.ClaimDay;
        } else {
            save.isShow = false;
        }
        SaveData();
    }
    BuildViews();
}

// Each view holds pointers into the table and the record plus copies of ClaimDay and
// LastClaimDate. Anything that grows or replaces either list must be followed by a rebuild, or the
// pointers dangle.
void DataReward::BuildViews() {
    const DailyRewardSave& save = *dailyRewardSaveData;
    dailyRwDataListCount = static_cast<int>(Days().size());
    dailyRwDataList.clear();
    // The shorter list sets the limit, so a record longer than the table leaves its extra entries
    // without a view.
    const std::size_t paired = std::min(Days().size(), save.dataList.size());
    for (std::size_t i = 0; i < paired; ++i)
        dailyRwDataList.push_back({&Days()[i], &dailyRewardSaveData->dataList[i], save.ClaimDay, save.LastClaimDate});
}

void DataReward::DailyRewardSaveData() { SaveData(); }

DailyRewardData* DataReward::DailyRewardDataFindByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(dailyRwDataList.size())) return nullptr;
    return &dailyRwDataList[static_cast<std::size_t>(index)];
}

void DataReward::ChangeDailyRewardSaveData(DailyRewardData& data) {
    data.SaveData().canClaim = false;
    dailyRewardSaveData->LastClaimDate = DataManager::Now();
    SaveData();
}

void DataReward::SetShowDailyReward(bool isShow) {
    dailyRewardSaveData->isShow = isShow;
    SaveData();
}

void DataReward::CheatClaimDay() {
    DailyRewardSave& save = *dailyRewardSaveData;
    save.LastClaimDate = DataManager::Now().AddDays(-1);
    ++save.ClaimDay;
    // The views hold their own copies of these two values, so they are refreshed here without a
    // rebuild.
    for (DailyRewardData& view : dailyRwDataList) {
        view.claimDay = save.ClaimDay;
        view.lastClaimDate = save.LastClaimDate;
    }
    SaveData();
}

std::string DataReward::GetRewardName(RewardType) const { return {}; }

std::string DataReward::GetRewardIcon(RewardType) const { return {}; }
