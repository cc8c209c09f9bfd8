#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace rt {

// The six planes of what a camera sees, each facing inwards, taken from its
// view-projection matrix; for asking cheaply whether something can be seen.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // True when any part of the sphere may be in view.
    bool Overlaps(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace rt
