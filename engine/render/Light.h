#pragma once

#include "engine/core/Component.h"
#include "engine/render/ActiveList.h"

#include <glm/vec4.hpp>

#include <vector>

namespace rt {

// The sun: a directional light shining along its transform's forward.
class Light final : public Component {
public:
    ~Light() override { ActiveList<Light>::Remove(this); }

    glm::vec4 color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }

    // The light the frame is lit by: the first active one, or null.
    static Light* main() {
        const auto& lights = ActiveList<Light>::Items();
        return lights.empty() ? nullptr : lights.front();
    }

protected:
    void Enabled() override { ActiveList<Light>::Add(this); }
    void Disabled() override { ActiveList<Light>::Remove(this); }

private:
    friend class ActiveList<Light>;

    glm::vec4 color_{1.0f, 0.98f, 0.94f, 1.0f};
    float intensity_ = 0.6f;
    int activeListIndex_ = -1;
};

}  // namespace rt
