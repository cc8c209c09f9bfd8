/*
 * Filters the stage table as it is read, looks stages up and moves the race on to the next one.
 * Stage numbers, not row positions, identify a stage throughout.
 */
#include "game/data/CrowdRunAsset.h"

#include "engine/core/Log.h"

#include <optional>
#include <string>

const CrowdRunAssetData& CrowdRunAsset::FindById(int stageId) const {
    for (const CrowdRunAssetData& row : dataList)
        if (row.stage == stageId) return row;
    rt::Log::Error("Invalid stage id {}", stageId);
    // An empty table (its file missing) races an empty stage rather than crash.
    static const CrowdRunAssetData none{};
    // The reference points into dataList, so it must not be kept across a change to the table.
    return dataList.empty() ? none : dataList.front();
}

void CrowdRunAsset::FromJson(const rt::JsonReader& r) {
    r.Field("dataList", dataList, kMaxStages);
    std::size_t index = 0;
    std::erase_if(dataList, [&](const CrowdRunAssetData& row) {
        // The index advances for kept and dropped rows alike, so the log names the row's position
        // before removal.
        const std::string at = "dataList[" + std::to_string(index++) + "]";
        if (row.totalEntity < 1 || row.totalEntity > kMaxRunners) {
            rt::Log::Error("{}: {}.totalEntity is {}, not from 1 to {} runners; stage {} is left out", r.key(), at,
                           row.totalEntity, kMaxRunners, row.stage);
            return true;
        }
        if (row.winEntity < 1 || row.winEntity > row.totalEntity) {
            rt::Log::Error("{}: {}.winEntity is {}, not from 1 to the stage's {} runners; stage {} is left out",
                           r.key(), at, row.winEntity, row.totalEntity, row.stage);
            return true;
        }
        return false;
    });
}

void CrowdRunAsset::SuccessStage() {
    std::optional<int> next;
    // Takes the smallest stage above the current one, so rows may be in any order: with stages 1,
    // 2 and 4, stage 2 leads to 4, and 4 back to 1.
    for (const CrowdRunAssetData& row : dataList)
        if (row.stage > currentStage && (!next || row.stage < *next)) next = row.stage;
    currentStage = next.value_or(1);
}
