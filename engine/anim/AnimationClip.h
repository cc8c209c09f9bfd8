#pragma once

#include "engine/anim/Pose.h"

#include <cstdint>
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
//
// A clip played by a whole crowd is baked once at load: its function is
// sampled at evenly spaced times into a table, and from then on a pose is a
// lookup of the two nearest samples and a blend between them (normalised
// lerp of the rotations) instead of the function's trigonometry per figure.
class AnimationClip {
public:
    using Sampler = std::function<void(float normalizedTime, Pose& pose)>;

    AnimationClip(std::string name, Sampler sampler) : name_(std::move(name)), sampler_(std::move(sampler)) {}

    const std::string& name() const { return name_; }

    // Events are kept in time order; two at the same time keep the order
    // they were added in. `time` is clamped into [0, 1].
    AnimationClip& AddEvent(std::string_view name, float time);
    const std::vector<ClipEvent>& events() const { return events_; }

    // How far a baked pose may stray from the function's own.
    struct Tolerance {
        float degrees;   // rotation of any part
        float distance;  // offset of any part, in metres
    };
    // Samples the function at evenly spaced times from 0 to 1, both ends
    // included (so a one-shot clip ends on its true last pose), for a rig of
    // `partCount` parts: at least `minIntervals` intervals, doubled (up to a
    // few thousand) until halfway between any two samples, where a blend
    // strays furthest, the pose is within `tolerance`. Sharp moves (a punch)
    // get more samples than slow ones (breathing).
    AnimationClip& Bake(std::size_t partCount, int minIntervals, Tolerance tolerance);
    bool baked() const { return intervals_ > 0; }
    // The baked table: `sampleCount()` poses of `partCount()` parts each;
    // sample i is the pose at normalised time i / (sampleCount() - 1).
    int sampleCount() const { return intervals_ + 1; }
    std::size_t partCount() const { return partCount_; }
    const PartPose* BakedSample(int index) const { return &table_[static_cast<std::size_t>(index) * partCount_]; }
    // The sample nearest to `normalizedTime` (in [0, 1]): every figure at
    // about the same moment of the clip shares it.
    int NearestSample(float normalizedTime) const;
    // Whether part `part` turns, or shifts, at all over a pass: a figure
    // holding this clip need not write the rest again every frame.
    bool Turns(std::size_t part) const { return (moves_[part] & kTurns) != 0; }
    bool Shifts(std::size_t part) const { return (moves_[part] & kShifts) != 0; }

    // Writes the pose at `normalizedTime` into `pose`, which starts at rest.
    void Sample(float normalizedTime, Pose& pose) const;

private:
    std::string name_;
    Sampler sampler_;
    std::vector<ClipEvent> events_;
    int intervals_ = 0;  // 0 while not baked
    std::size_t partCount_ = 0;
    std::vector<PartPose> table_;
    static constexpr std::uint8_t kTurns = 1, kShifts = 2;
    std::vector<std::uint8_t> moves_;  // per part, read per part per frame

    void Tabulate(int intervals);
    bool WithinTolerance(Tolerance tolerance) const;
    void FindMovingParts();
};

}  // namespace rt
