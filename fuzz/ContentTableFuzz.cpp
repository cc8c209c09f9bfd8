// The authored tables of content/config, read from any text. A table reads
// what it can and keeps its defaults for the rest; nothing it reads may be a
// number beyond a float, a garrison beyond its bound or a race stage that
// could never end.
#include "FuzzInput.h"

#include "engine/save/JsonReader.h"
#include "game/data/AccessoryAsset.h"
#include "game/data/CrowdRunAsset.h"
#include "game/data/DailyRewardConfig.h"
#include "game/data/LevelAsset.h"
#include "game/data/LevelConfig.h"
#include "game/data/NewSkinAsset.h"
#include "game/data/PlayerConfig.h"
#include "game/data/RewardAsset.h"
#include "game/fight/AbilityAsset.h"
#include "game/services/NotificationConfig.h"

#include <cmath>

namespace {

template <class Table>
Table Read(const nlohmann::json& json) {
    Table table;
    rt::JsonReader::ReadValue(json, "fuzz", table);
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<nlohmann::json> json = fuzz::Parse(data, size);
    if (!json) return 0;
    for (const LevelConfigData& row : Read<LevelConfig>(*json).dataArray)
        fuzz::Require(std::isfinite(row.rewardpercent));
    for (const LevelAssetData& row : Read<LevelAsset>(*json).dataList)
        fuzz::Require(row.enemyTotal >= 0 && row.enemyTotal <= LevelAssetData::kMaxEnemyTotal);
    Read<PlayerConfig>(*json);
    Read<AccessoryAsset>(*json);
    Read<NewSkinAsset>(*json);
    Read<RewardAsset>(*json);
    Read<DailyRewardConfig>(*json);
    Read<AbilityAsset>(*json);
    Read<NotificationConfig>(*json);
    const CrowdRunAsset races = Read<CrowdRunAsset>(*json);
    fuzz::Require(races.dataList.size() <= CrowdRunAsset::kMaxStages);
    for (const CrowdRunAssetData& row : races.dataList)
        fuzz::Require(row.winEntity >= 1 && row.winEntity <= row.totalEntity &&
                      row.totalEntity <= CrowdRunAsset::kMaxRunners);
    return 0;
}
