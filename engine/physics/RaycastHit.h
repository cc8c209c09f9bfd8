#pragma once

#include <glm/glm.hpp>

namespace rt {

class Collider;

// What a cast hit: how far along the cast, where, the surface normal there
// and the collider hit.
struct RaycastHit {
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    Collider* collider = nullptr;
};

}  // namespace rt
