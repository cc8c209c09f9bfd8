#pragma once

#include <algorithm>
#include <glm/vec3.hpp>

// The ground a crowd may stand on, in world space: the road's surface across
// its width and along its length. A member whose feet are past the fences,
// beyond an end or sunk below the top has been thrown over a fence, pushed
// off an edge or has fallen through, and is out of the run.
struct RoadArea {
    // The fences stand just outside the surface's edges (0.3 m out, 0.3 m
    // thick); a member pressed against one, or squeezed into it for a frame,
    // is still on the road.
    static constexpr float kEdgeAllowance = 0.5f;
    // How far below the surface's top a member's feet may sink before it has fallen.
    static constexpr float kFallDepth = 1.0f;

    // The surface: x across, z along, its top at y.
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    float top = 0.0f;

    bool Contains(const glm::vec3& feet) const {
        return feet.x >= minX - kEdgeAllowance && feet.x <= maxX + kEdgeAllowance && feet.z >= minZ &&
               feet.z <= maxZ && feet.y >= top - kFallDepth;
    }
    // `feet` moved across the road until it stands at least `margin` inside the edges.
    glm::vec3 Inside(glm::vec3 feet, float margin) const {
        feet.x = std::clamp(feet.x, minX + margin, maxX - margin);
        return feet;
    }
};
