#pragma once

#include "engine/render/RenderAssets.h"
#include "engine/render/RenderFrame.h"

#include <glm/vec2.hpp>

namespace rt {

// Turns the active scene into a frame: the main camera, the light and the
// render settings, every visible mesh renderer, blob shadow, particle and
// world text. Walks only the components that are active right now and
// reuses the frame's lists, so a warm frame allocates nothing. The UI then
// appends its draws to the same frame before it is submitted.
class SceneRenderer {
public:
    explicit SceneRenderer(const RenderAssets& assets) : assets_(assets) {}

    void Fill(RenderFrame& frame, glm::ivec2 surfaceSize) const;

private:
    const RenderAssets& assets_;
};

}  // namespace rt
