#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace rt {

// How far one part of a rig is moved away from its rest pose: a local
// rotation applied after the rest rotation and a local position added to the
// rest position. The identity offset leaves the part at rest.
struct PartPose {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};
};

// One offset per bound part of a rig, indexed like the animator's parts.
// Sized once when the rig is bound, so sampling and blending never allocate.
class Pose {
public:
    void Resize(std::size_t parts) { parts_.resize(parts); }
    std::size_t size() const { return parts_.size(); }

    PartPose& operator[](std::size_t part) { return parts_[part]; }
    const PartPose& operator[](std::size_t part) const { return parts_[part]; }

    // Every part back at rest; clips then write only the parts they move.
    void Reset();
    // this := mix of `from` and `to`; weight 0 is `from`, 1 is `to`.
    void Blend(const Pose& from, const Pose& to, float weight);

private:
    std::vector<PartPose> parts_;
};

}  // namespace rt
