#include "game/flow/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// One axis of the picture. With the camera at depth d behind the subjects'
// origin and shifted by s along the axis, a sphere at (x, z) of radius r is
// inside both edges when
//   s - x + r / cos(low)  <= (z + d) tan(low)     (the low edge)
//   x - s + r / cos(high) <= (z + d) tan(high)    (the high edge)
// Every pair of spheres bounds d from below; the shift then centres the group.
struct Axis {
    float tanLow, tanHigh;

    float MinDepth(std::span<const glm::vec3> local, std::span<const float> radii) const {
        const float secLow = std::sqrt(1.0f + tanLow * tanLow);
        const float secHigh = std::sqrt(1.0f + tanHigh * tanHigh);
        float depth = -std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < local.size(); ++i)
            for (std::size_t j = 0; j < local.size(); ++j) {
                const float need = local[j].x - local[i].x + radii[i] * secLow + radii[j] * secHigh -
                                   local[i].z * tanLow - local[j].z * tanHigh;
                depth = std::max(depth, need / (tanLow + tanHigh));
            }
        return depth;
    }

    float Shift(std::span<const glm::vec3> local, std::span<const float> radii, float depth) const {
        const float secLow = std::sqrt(1.0f + tanLow * tanLow);
        const float secHigh = std::sqrt(1.0f + tanHigh * tanHigh);
        float most = std::numeric_limits<float>::infinity();    // beyond it a sphere leaves by the low edge
        float least = -std::numeric_limits<float>::infinity();  // below it one leaves by the high edge
        for (std::size_t i = 0; i < local.size(); ++i) {
            most = std::min(most, local[i].x + (local[i].z + depth) * tanLow - radii[i] * secLow);
            least = std::max(least, local[i].x - (local[i].z + depth) * tanHigh + radii[i] * secHigh);
        }
        return 0.5f * (most + least);
    }
};

}  // namespace

glm::vec3 CameraFraming::Fit(const glm::quat& rotation, std::span<const Sphere> subjects, float fovDegrees,
                             float aspect) {
    if (subjects.empty()) return glm::vec3(0.0f);
    constexpr std::size_t kMost = 8;
    const std::size_t count = std::min(subjects.size(), kMost);
    const glm::vec3 origin = subjects[0].centre;
    const glm::quat toCamera = glm::inverse(rotation);
    glm::vec3 across[kMost], upward[kMost];
    float radii[kMost];
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 p = toCamera * (subjects[i].centre - origin);
        across[i] = {p.x, 0.0f, p.z};
        upward[i] = {p.y, 0.0f, p.z};
        radii[i] = subjects[i].radius;
    }
    const float tanHalfV = std::tan(glm::radians(0.5f * fovDegrees));
    const float tanHalfH = tanHalfV * aspect;
    // Left is the low edge of x; the bottom the low edge of y.
    const Axis horizontal{tanHalfH * (1.0f - 2.0f * kMarginSide), tanHalfH * (1.0f - 2.0f * kMarginSide)};
    const Axis vertical{tanHalfV * (1.0f - 2.0f * kMarginBottom), tanHalfV * (1.0f - 2.0f * kMarginTop)};
    const std::span<const glm::vec3> x(across, count), y(upward, count);
    const std::span<const float> r(radii, count);
    const float depth = std::max(horizontal.MinDepth(x, r), vertical.MinDepth(y, r));
    const glm::vec3 local{horizontal.Shift(x, r, depth), vertical.Shift(y, r, depth), -depth};
    return origin + rotation * local;
}
