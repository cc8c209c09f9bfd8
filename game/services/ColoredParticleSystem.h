#pragma once

#include "engine/core/Object.h"
#include "game/foundation/PoolElement.h"

#include <glm/vec4.hpp>

#include <vector>

namespace rt {
class ParticleSystem;
}

// A pooled effect whose particles take a colour given at spawn (the boss's
// or the player's colour where a punch lands or a member dies).
class ColoredParticleSystem : public PoolElement {
public:
    std::vector<rt::Ref<rt::ParticleSystem>> splash_PSList;

    void SetColor(glm::vec4 inputColor);
};
