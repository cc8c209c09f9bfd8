#pragma once
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

class PoolAsset;
namespace rt {
class ParticleSystem;
}

// The effects of the boss fight, as pooled templates of the effect kinds:
//   FX_8_2  merge flash where the crowd gathers into its leader
//   FX_8    merge stars over the grown leader
//   FX_9    hit spark of a landed punch
//   FX_10   shock ring of the special attack
//   FX_13   dust and debris where the thrown boss lands (tinted)
//   FX_16   confetti over a bonus cube the boss lands on
//   FX_23   coloured splash of a punch or a death (tinted)
// Each plays once when spawned; the caller gives it back after its lifetime.
// Tinted ones take their colour from the particles' start colour.
class FightEffects {
public:
    static const rt::Prefab& MergeFlash();
    static const rt::Prefab& MergeStars();
    static const rt::Prefab& HitSpark();
    static const rt::Prefab& SpecialShock();
    static const rt::Prefab& Landing();
    static const rt::Prefab& Confetti();
    static const rt::Prefab& Splash();
    // The scene's thunder, restarted under the leader as it leaps onto the
    // stage (not pooled: one lives in the scene).
    static rt::ParticleSystem* BuildThunder(rt::Transform* parent);
};

// Adds the rows of the fight's pooled kinds: the effects above.
void RegisterFightPrefabs(PoolAsset& poolAsset);
