/*
 * Computes signed distances in closed form, by measuring to the nearest edge or by folding the
 * plane along a shape's symmetry; the functions share no state.
 */
#include "engine/render/SignedDistance.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace rt::sdf {

using glm::vec2;

float Circle(vec2 p, vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float Box(vec2 p, vec2 centre, vec2 half, float radius) {
    // For half (2, 1), radius 0.5 and a point 3 right of centre, q is (1.5, -0.5) and the result
    // 1.5 - 0.5 = 1.
    const vec2 q = glm::abs(p - centre) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(vec2 p, vec2 a, vec2 b, float radius) {
    const vec2 pa = p - a, ba = b - a;
    // Clamping keeps the nearest point between the ends; a and b must differ, as their squared
    // distance divides.
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

float Polygon(vec2 p, std::initializer_list<vec2> points) {
    const vec2* v = points.begin();
    const auto n = static_cast<int>(points.size());
    // Squared until the final root; needs at least one point.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Each edge crossed by a sideways ray flips the sign, so either winding works.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Star(vec2 p, float r, float innerRatio) {
    const vec2 k1{0.809016994f, -0.587785252f};
    const vec2 k2{-k1.x, k1.y};
    p.x = std::abs(p.x);
    // These mirror folds bring every arm onto one, leaving a single edge to measure.
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    const vec2 ba = innerRatio * vec2{-k1.y, k1.x} - vec2{0.0f, 1.0f};
    const float h = glm::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    const float side = p.y * ba.x - p.x * ba.y;
    return glm::length(p - ba * h) * (side > 0.0f ? 1.0f : (side < 0.0f ? -1.0f : 0.0f));
}

vec2 Rotate(vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // A quarter turn takes (0, 1) to (1, 0).
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

}  // namespace rt::sdf
