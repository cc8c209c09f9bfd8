#pragma once

#include "engine/save/DateTime.h"
#include "engine/save/JsonReader.h"
#include "engine/save/JsonWriter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One day's saved state.
struct DailyRewardSaveData {
    std::int32_t id = 0;
    std::int32_t amount = 0;
    bool canClaim = true;  // until that day's reward is claimed

    void ToJson(rt::JsonWriter& w) const {
        w.Field("id", id);
        w.Field("amount", amount);
        w.Field("canClaim", canClaim);
    }
    void FromJson(const rt::JsonReader& r) {
        r.Field("id", id);
        r.Field("amount", amount);
        r.Field("canClaim", canClaim);
    }
};

// The calendar's record, saved under "DataReward".
struct DailyRewardSave {
    // A calendar of a week; a year of days is far past any calendar we make.
    static constexpr std::size_t kMaxDays = 366;

    std::vector<DailyRewardSaveData> dataList;  // one per day, in table order
    std::int32_t ClaimDay = 1;                  // the day reached
    rt::DateTime LastClaimDate;                 // zero date: never claimed
    bool isShow = true;                         // the reward is due to be offered

    void ToJson(rt::JsonWriter& w) const {
        w.Field("dataList", dataList);
        w.Field("ClaimDay", ClaimDay);
        w.Field("LastClaimDate", LastClaimDate);
        w.Field("isShow", isShow);
    }
    void FromJson(const rt::JsonReader& r) {
        r.Field("dataList", dataList, kMaxDays);
        r.Field("ClaimDay", ClaimDay);
        r.Field("LastClaimDate", LastClaimDate);
        r.Field("isShow", isShow);
    }
};
