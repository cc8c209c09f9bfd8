#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rt {
class MeshRenderer;
class RenderAssets;
}  // namespace rt

// Scrolls the main texture of its renderer's own material along the road
// (conveyor belts, flowing lanes). The renderer is given its own copy of its
// material first, so other renderers of the shared one stay still.
class ScrollingTextureOffset : public rt::Component {
public:
    float speed = 0.5f;
    rt::Ref<rt::MeshRenderer> rend;

protected:
    void Frame() override;

private:
    void GiveOwnMaterial(rt::RenderAssets& assets);

    // The renderer that already has its own material.
    rt::Ref<rt::MeshRenderer> ownMaterialOf_;
};
