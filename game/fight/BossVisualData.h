#pragma once
#include "engine/render/TextureLibrary.h"

#include <glm/vec4.hpp>

// One skin of the boss: its signature colour (the fight screen's boss icon,
// the landing and hit effects) and the body texture put on its material.
struct BossVisualData {
    glm::vec4 mainColor{1.0f};
    rt::TextureId mainTex = rt::kWhiteTexture;
};
