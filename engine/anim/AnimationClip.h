#pragma once

#include "engine/anim/Pose.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A named moment of a clip, at a normalised time in [0, 1].
struct ClipEvent {
    std::string name;
    float time = 0.0f;
};

// A procedural clip: a function of normalised time (0 = start, 1 = end of
// one pass) that writes the offsets of the parts it moves into a pose that
// starts at rest. Clips are shared: one clip serves every animator of its
// rig, so it holds no playback state.
class AnimationClip {
public:
    using Sampler = std::function<void(float normalizedTime, Pose& pose)>;

    AnimationClip(std::string name, Sampler sampler) : name_(std::move(name)), sampler_(std::move(sampler)) {}

    const std::string& name() const { return name_; }

    // Events are kept in time order; two at the same time keep the order
    // they were added in. `time` is clamped into [0, 1].
    AnimationClip& AddEvent(std::string_view name, float time);
    const std::vector<ClipEvent>& events() const { return events_; }

    void Sample(float normalizedTime, Pose& pose) const { sampler_(normalizedTime, pose); }

private:
    std::string name_;
    Sampler sampler_;
    std::vector<ClipEvent> events_;
};

}  // namespace rt
