#include "game/data/CrowdRunAsset.h"

#include "engine/core/Log.h"

const CrowdRunAssetData& CrowdRunAsset::FindById(int stageId) const {
    for (const CrowdRunAssetData& row : dataList)
        if (row.stage == stageId) return row;
    rt::Log::Error("Invalid stage id {}", stageId);
    // An empty table (its file missing) races an empty stage rather than crash.
    static const CrowdRunAssetData none{};
    return dataList.empty() ? none : dataList.front();
}

void CrowdRunAsset::SuccessStage() {
    ++currentStage;
    if (currentStage > static_cast<int>(dataList.size())) currentStage = 1;
}
