#pragma once

#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/TextureLibrary.h"

#include <glm/vec4.hpp>

namespace rt {

class Transform;

// Everything drawing one mesh renderer reads, in one small record: the frame
// walks thousands of these in a row, so they lie side by side rather than in
// the renderers scattered over the heap.
struct MeshDraw {
    const Transform* transform = nullptr;
    glm::vec4 color{1.0f};  // the "_Color" override; meaningful when hasColor
    MeshId mesh = 0;
    MaterialId material = kDefaultMaterial;
    TextureId texture = kWhiteTexture;  // the "_MainTex" override; meaningful when hasTexture
    bool hasColor = false;
    bool hasTexture = false;
    bool visible = true;
};

}  // namespace rt
