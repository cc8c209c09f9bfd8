#pragma once

#include "engine/core/Object.h"
#include "game/foundation/SceneSingleton.h"

namespace rt {
class ParticleSystem;
}

// Two effects that stand in the scene rather than in the pool: the sparkle
// when the first crowd member lands on the road, and the thunder of the
// leader's leap onto the fight stage.
class EffectInHierarchy : public SceneSingleton<EffectInHierarchy> {
public:
    rt::Ref<rt::ParticleSystem> appearPS;
    rt::Ref<rt::ParticleSystem> thunderPS;

    EffectInHierarchy() { SkipPerFrameHooks(); }
};
