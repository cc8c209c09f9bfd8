#pragma once

#include "game/data/DataAsset.h"

#include "engine/save/JsonReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One stage of the lane race: how many run, how many may remain to win, and
// the gems a win and a final loss pay.
struct CrowdRunAssetData {
    std::int32_t stage = 0;
    std::int32_t totalEntity = 0;
    std::int32_t winEntity = 0;
    std::int32_t winCurrency = 0;
    std::int32_t loseCurrency = 0;

    void FromJson(const rt::JsonReader& r) {
        r.Field("stage", stage);
        r.Field("totalEntity", totalEntity);
        r.Field("winEntity", winEntity);
        r.Field("winCurrency", winCurrency);
        r.Field("loseCurrency", loseCurrency);
    }
};

// The lane race's stage table and the stage to play next. The next stage is
// kept in memory only: a new run of the app starts the race at stage 1.
class CrowdRunAsset : public DataAsset {
public:
    // Five lanes of runners on one screen; every runner is a body on the track.
    static constexpr std::int32_t kMaxRunners = 100;
    static constexpr std::size_t kMaxStages = 1000;

    std::vector<CrowdRunAssetData> dataList;
    std::int32_t currentStage = 1;

    // The first row of that stage; the first row of all (with a log line) when
    // there is none. The table must not be empty.
    const CrowdRunAssetData& FindById(int stageId) const;
    int GetWinCurrenyValue() const { return GetWinCurrenyValue(currentStage); }
    int GetWinCurrenyValue(int stage) const { return FindById(stage).winCurrency; }
    int GetLoseCurrenyValue() const { return GetLoseCurrenyValue(currentStage); }
    int GetLoseCurrenyValue(int stage) const { return FindById(stage).loseCurrency; }

    // The next stage the table holds (a stage left out when it was read is
    // stepped over), wrapping to 1 after the last.
    void SuccessStage();
    void PassStage() { SuccessStage(); }
    void FailStage() { currentStage = 1; }
    void ResetStage() { currentStage = 1; }

    // A row that cannot be raced (no runners, more than kMaxRunners, a target
    // below 1 or above its runners: it could never end) is named in one line
    // and left out.
    void FromJson(const rt::JsonReader& r);
};
