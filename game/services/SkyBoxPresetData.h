#pragma once

#include "engine/render/RenderFrame.h"

#include <glm/vec4.hpp>

// One look of the sky: its gradient material and the matching fog colour.
struct SkyBoxPresetData {
    rt::SkyGradient material;
    glm::vec4 fogColor{1.0f};
};
