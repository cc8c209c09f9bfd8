#pragma once

#include "engine/core/Prefab.h"
#include "game/foundation/PoolType.h"

// A row of the pool table: a kind and the template its clones are made from.
struct PoolData {
    PoolType poolType = PoolType::Character;
    const rt::Prefab* prefab = nullptr;
};
