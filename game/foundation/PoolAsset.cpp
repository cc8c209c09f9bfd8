/*
 * Searches the rows from the front, so a later row of the same kind is ignored.
 */
#include "game/foundation/PoolAsset.h"

void PoolAsset::Add(PoolType poolType, const rt::Prefab* prefab) { poolDataList.push_back({poolType, prefab}); }

const rt::Prefab* PoolAsset::GetPoolElement(PoolType poolType) const {
    for (const PoolData& row : poolDataList)
        if (row.poolType == poolType) return row.prefab;
    return nullptr;
}
