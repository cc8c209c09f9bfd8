#pragma once

#include "engine/core/Prefab.h"
#include "game/foundation/PoolData.h"
#include "game/foundation/PoolType.h"

#include <vector>

// The pool table: which template each kind of pooled object is made from.
// Its rows are authored with the templates.
class PoolAsset {
public:
    std::vector<PoolData> poolDataList;

    void Add(PoolType poolType, const rt::Prefab* prefab);
    // The template of the first row of that kind; null when there is none.
    const rt::Prefab* GetPoolElement(PoolType poolType) const;
};
