#pragma once

#include "engine/render/TextureLibrary.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace rt {

// Shared surface settings. A renderer's own colour and texture override
// "_Color" and "_MainTex" per renderer without touching the material.
struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    TextureId texture = kWhiteTexture;
    glm::vec2 textureScale{1.0f};
    glm::vec2 textureOffset{0.0f};  // the main texture offset, scrolled by the game
    bool unlit = false;        // ignores the light (sky props, glowing pickups)
    bool transparent = false;  // blended after the opaque pass, colour alpha is the opacity
};

}  // namespace rt
