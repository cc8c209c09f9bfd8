/*
 * Puts poses back at rest and mixes two of them part by part.
 */
#include "engine/anim/Pose.h"

#include <algorithm>

namespace rt {

void Pose::Reset() { std::fill(parts_.begin(), parts_.end(), PartPose{}); }

// Each value is read before it is overwritten, so `from` may be this pose, as when an interrupted
// fade is interrupted again.
void Pose::Blend(const Pose& from, const Pose& to, float weight) {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        parts_[i].rotation = glm::slerp(from[i].rotation, to[i].rotation, weight);
        parts_[i].position = glm::mix(from[i].position, to[i].position, weight);
    }
}

}  // namespace rt
