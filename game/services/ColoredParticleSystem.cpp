/*
 * Gives each particle system in the list the same start colour, skipping empty references.
 */
#include "game/services/ColoredParticleSystem.h"

#include "engine/render/ParticleSystem.h"

void ColoredParticleSystem::SetColor(glm::vec4 inputColor) {
    for (const auto& ps : splash_PSList)
        if (ps) ps->SetStartColor(inputColor);
}
