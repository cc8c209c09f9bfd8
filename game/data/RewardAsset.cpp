/*
 * Finds reward descriptions by id or type with a linear search, returning a pointer into dataList,
 * or null when no row matches.
 */
#include "game/data/RewardAsset.h"

#include <algorithm>

const RewardAssetData* RewardAsset::FindByID(int id) const {
    const auto found = std::find_if(dataList.begin(), dataList.end(), [id](const RewardAssetData& r) { return r.id == id; });
    return found == dataList.end() ? nullptr : &*found;
}

const RewardAssetData* RewardAsset::FindByType(RewardType type) const {
    const auto found =
        std::find_if(dataList.begin(), dataList.end(), [type](const RewardAssetData& r) { return r.rewardType == type; });
    return found == dataList.end() ? nullptr : &*found;
}
