#pragma once

#include "engine/core/Component.h"
#include "engine/render/ActiveList.h"
#include "engine/render/RenderFrame.h"

#include <glm/vec4.hpp>

#include <vector>

namespace rt {

// The scene's look: the sky material (a gradient), distance fog and the
// ambient light. One per scene; without one the frame keeps its defaults.
class RenderSettings final : public Component {
public:
    ~RenderSettings() override { ActiveList<RenderSettings>::Remove(this); }

    const SkyGradient& skybox() const { return skybox_; }
    void SetSkybox(const SkyGradient& sky) { skybox_ = sky; }

    const FogSettings& fog() const { return fog_; }
    void SetFogEnabled(bool enabled) { fog_.enabled = enabled; }
    glm::vec4 fogColor() const { return fog_.color; }
    void SetFogColor(glm::vec4 color) { fog_.color = color; }
    void SetFogDistances(float start, float end) {
        fog_.start = start;
        fog_.end = end;
    }

    glm::vec4 ambientLight() const { return ambient_; }
    void SetAmbientLight(glm::vec4 color) { ambient_ = color; }

    // The settings in force: the active ones (the latest enabled when a
    // scene load briefly holds two), or null.
    static RenderSettings* Current() {
        const auto& all = ActiveList<RenderSettings>::Items();
        return all.empty() ? nullptr : all.back();
    }

protected:
    void Enabled() override { ActiveList<RenderSettings>::Add(this); }
    void Disabled() override { ActiveList<RenderSettings>::Remove(this); }

private:
    friend class ActiveList<RenderSettings>;

    SkyGradient skybox_;
    FogSettings fog_;
    glm::vec4 ambient_ = kDefaultAmbient;
    int activeListIndex_ = -1;
};

}  // namespace rt
