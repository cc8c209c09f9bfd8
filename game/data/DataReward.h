#pragma once

#include "game/data/DailyRewardConfig.h"
#include "game/data/DailyRewardData.h"
#include "game/data/DailyRewardSave.h"
#include "game/data/Data.h"
#include "game/data/RewardType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The daily reward calendar: one reward per calendar day of local time, once
// through the table. The day moves on at the first start on a later date
// after the current day was claimed.
class DataReward : public Data {
public:
    std::shared_ptr<DailyRewardConfig> dailyRewardConfigData;
    std::optional<DailyRewardSave> dailyRewardSaveData;
    int dailyRwDataListCount = 0;
    std::vector<DailyRewardData> dailyRwDataList;

    void LoadData() override;
    void SaveData() override;
    void NewData() override;
    bool HasData() const override { return dailyRewardSaveData && !dailyRewardSaveData->dataList.empty(); }
    // The table has days the record does not know.
    bool HasUpdateData() override;
    // Adds the new days, unclaimed.
    void UpdateData() override;
    // Moves the calendar on by the date and rebuilds the views.
    void InitData() override;

    // Writes the record, as SaveData does.
    void DailyRewardSaveData();
    DailyRewardData* DailyRewardDataFindByIndex(int index);
    // Marks the view's day claimed now and saves; the popup calls it after paying.
    void ChangeDailyRewardSaveData(DailyRewardData& data);
    bool CanShowDailyReward() const { return dailyRewardSaveData->isShow; }
    void SetShowDailyReward(bool isShow);
    int GetClaimDay() const { return dailyRewardSaveData->ClaimDay; }
    // For testing by hand: as if the last claim was yesterday and the next day reached.
    void CheatClaimDay();
    // The calendar names and draws no reward of its own: the cards show the
    // amount (DataManager::GetReward), so both are empty (no text, no sprite).
    std::string GetRewardName(RewardType type) const;
    std::string GetRewardIcon(RewardType type) const;

private:
    const std::vector<DailyRewardConfigData>& Days() const;
    void BuildViews();
};
