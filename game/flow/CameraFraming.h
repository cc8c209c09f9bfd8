#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <span>

// Where a camera that looks a given way must stand to hold a few round
// subjects in its picture: the fighters of a duel, whatever their sizes.
class CameraFraming {
public:
    struct Sphere {
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
    };
    // The share of the picture kept clear on each side: the fight screen's
    // bars sit along the top.
    static constexpr float kMarginTop = 0.2f;
    static constexpr float kMarginBottom = 0.08f;
    static constexpr float kMarginSide = 0.08f;

    // The nearest position for a camera turned `rotation` (looking along its
    // +z), with the vertical field of view `fovDegrees` and `aspect` (width
    // over height), from which every sphere lies inside the picture less its
    // margins, the group centred in what is left.
    static glm::vec3 Fit(const glm::quat& rotation, std::span<const Sphere> subjects, float fovDegrees, float aspect);

    // A sphere around an upright figure standing at `feet`, `height` tall.
    static Sphere Figure(const glm::vec3& feet, float height) {
        return {feet + glm::vec3(0.0f, 0.5f * height, 0.0f), 0.5f * height};
    }
};
