#pragma once

#include <algorithm>
#include <glm/vec3.hpp>

// The ground a crowd may stand on, in world space: the road's surface across
// its width. A member whose feet are past the fences or sunk below the top
// has been thrown over a fence, pushed off an edge or has fallen through,
// and is out of the run. (Along the road nobody runs off: the run ends at
// its merge or end line, and members only run forward.)
struct RoadArea {
    // The fences stand just outside the surface's edges (0.3 m out, 0.3 m
    // thick); a member pressed against one, or squeezed into it for a frame,
    // is still on the road.
    static constexpr float kEdgeAllowance = 0.5f;
    // How far below the surface's top a member's feet may sink before it has fallen.
    static constexpr float kFallDepth = 1.0f;

    // The surface: its edges across the road, its top.
    float minX = 0.0f;
    float maxX = 0.0f;
    float top = 0.0f;

    bool Contains(const glm::vec3& feet) const {
        return feet.x >= minX - kEdgeAllowance && feet.x <= maxX + kEdgeAllowance && feet.y >= top - kFallDepth;
    }
    // `feet` moved across the road until it stands at least `margin` inside the edges.
    glm::vec3 Inside(glm::vec3 feet, float margin) const {
        feet.x = std::clamp(feet.x, minX + margin, maxX - margin);
        return feet;
    }
    // `feet` inside the edges as above and not below the top: where the
    // road and its fences let a body of that radius stand.
    glm::vec3 Held(glm::vec3 feet, float margin) const {
        feet = Inside(feet, margin);
        feet.y = std::max(feet.y, top);
        return feet;
    }
};
