#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/TextureLibrary.h"

#include <glm/vec4.hpp>

#include <vector>

namespace rt {
class MeshRenderer;
}

// A landed punch shows on the figure it hit: every visible part of it turns
// a flat bright colour for a moment, then wears its own colours again.
class HitFlash : public rt::Component {
public:
    static constexpr float kDuration = 0.12f;
    glm::vec4 flashColor{1.0f, 0.93f, 0.88f, 1.0f};

    HitFlash() { SkipPerFrameHooks(); }

    void Flash();
    bool IsFlashing() const { return !saved_.empty(); }

protected:
    void Disabled() override { Restore(); }

private:
    struct Saved {
        // A part may be gone before the flash ends (the figure torn down).
        rt::Ref<rt::MeshRenderer> renderer;
        bool hasColor;
        glm::vec4 color;
        bool hasTexture;
        rt::TextureId texture;
    };
    void Restore();

    std::vector<rt::MeshRenderer*> renderers_;
    std::vector<Saved> saved_;
    unsigned flashes_ = 0;
};
