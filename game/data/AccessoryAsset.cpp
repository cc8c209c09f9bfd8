/*
 * Finds the first row of a type by linear search; the result points into dataList, so resizing
 * that invalidates it.
 */
#include "game/data/AccessoryAsset.h"

#include <algorithm>

const AccessoryAssetData* AccessoryAsset::FindByType(AccessoryType type) const {
    if (type == AccessoryType::HAT) return nullptr;
    const auto found =
        std::find_if(dataList.begin(), dataList.end(), [type](const AccessoryAssetData& r) { return r.type == type; });
    return found == dataList.end() ? nullptr : &*found;
}
