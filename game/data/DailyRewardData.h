#pragma once

#include "game/data/DailyRewardConfig.h"
#include "game/data/DailyRewardSave.h"

#include "engine/save/DateTime.h"

// One day as the daily reward popup shows it: the table row, the saved entry
// and the calendar's state when the view was built. The pointers stay valid
// until the data object rebuilds its views.
struct DailyRewardData {
    const DailyRewardConfigData* configData = nullptr;
    DailyRewardSaveData* saveData = nullptr;
    int claimDay = 1;
    rt::DateTime lastClaimDate;

    const DailyRewardConfigData& ConfigData() const { return *configData; }
    DailyRewardSaveData& SaveData() const { return *saveData; }
    int ClaimDay() const { return claimDay; }
    const rt::DateTime& LastClaimDate() const { return lastClaimDate; }

    // The card's rule: the current day can be claimed once a calendar day has
    // begun since the last claim and it is still unclaimed.
    bool CanClaimOn(const rt::DateTime& now) const {
        return saveData->id == claimDay && saveData->canClaim &&
               rt::DateTime::DaysBetweenCalendarDates(now, lastClaimDate) > 0;
    }
};
