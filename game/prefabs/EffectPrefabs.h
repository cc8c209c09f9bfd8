#pragma once

#include "engine/core/Prefab.h"
#include "game/foundation/PoolType.h"

#include <span>

// The pooled one-shot effects of the road and the home screen: the pop of a
// runner joining, the coin sparkle, the death burst, the speed burst, the
// smash, the bomb blast and the upgrade sparkle (the fight's effects are
// FightEffects'). Each plays once when spawned and is given back by its
// spawner after a lifetime that outlasts the burst.
class EffectPrefabs {
public:
    // The kinds of this table.
    static std::span<const PoolType> Kinds();
    // Null for a kind that is not an effect of this table.
    static const rt::Prefab* Template(PoolType kind);
};
