#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rt {
class MeshRenderer;
}

// Scrolls the main texture of its renderer's own material along the road
// (conveyor belts, flowing lanes).
class ScrollingTextureOffset : public rt::Component {
public:
    float speed = 0.5f;
    rt::Ref<rt::MeshRenderer> rend;

protected:
    void Frame() override;
};
