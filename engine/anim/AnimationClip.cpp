/*
 * Holds a clip's timed events and turns its pose function into a table of evenly spaced samples.
 * Bake fills the table, makes it denser until the halfway poses agree with the function, notes
 * which parts move, then drops the function. Before that Sample calls the function directly;
 * afterwards it blends two neighbouring rows.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace rt {

AnimationClip& AnimationClip::AddEvent(std::string_view name, float time) {
    ClipEvent event{std::string(name), std::clamp(time, 0.0f, 1.0f)};
    // upper_bound lands after events of equal time, which keeps them in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const ClipEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    return *this;
}

namespace {
// Past this, a clip that will not settle (one that jumps) keeps what it has.
constexpr int kMaxIntervals = 4096;
}  // namespace

// Each try rebuilds the whole table and compares it with the function, so sampler_ must live until
// the loop ends. The limit is tested before doubling: from 10 intervals the tries go 10, 20, 40
// and at most to 5120.
AnimationClip& AnimationClip::Bake(std::size_t partCount, int minIntervals, Tolerance tolerance) {
    assert(!baked() && "a clip is baked once");
    partCount_ = partCount;
    int intervals = std::max(minIntervals, 1);
    Tabulate(intervals);
    while (intervals < kMaxIntervals && !WithinTolerance(tolerance)) Tabulate(intervals *= 2);
    FindMovingParts();
    // The table says all the function did.
    sampler_ = nullptr;
    return *this;
}

void AnimationClip::Tabulate(int intervals) {
    intervals_ = intervals;
    table_.resize(static_cast<std::size_t>(sampleCount()) * partCount_);
    Pose pose;
    pose.Resize(partCount_);
    for (int i = 0; i < sampleCount(); ++i) {
        // The function may write only the parts it moves, so offsets left from the previous sample
        // must go first.
        pose.Reset();
        sampler_(static_cast<float>(i) / static_cast<float>(intervals_), pose);
        std::copy_n(&pose[0], partCount_, &table_[static_cast<std::size_t>(i) * partCount_]);
    }
}

bool AnimationClip::WithinTolerance(Tolerance tolerance) const {
    // Two unit rotations differ by at most the angle when their dot product
    // (either sign: q and -q are one rotation) is at least its half's cosine.
    const float minDot = std::cos(0.5f * glm::radians(tolerance.degrees));
    const float maxDistance2 = tolerance.distance * tolerance.distance;
    Pose exact, blended;
    exact.Resize(partCount_);
    blended.Resize(partCount_);
    for (int i = 0; i < intervals_; ++i) {
        const float halfway = (static_cast<float>(i) + 0.5f) / static_cast<float>(intervals_);
        exact.Reset();
        sampler_(halfway, exact);
        // intervals_ is already set, so this reads the table just built, not the function.
        Sample(halfway, blended);
        for (std::size_t part = 0; part < partCount_; ++part) {
            const glm::quat exactRotation = glm::normalize(exact[part].rotation);
            if (std::abs(glm::dot(exactRotation, blended[part].rotation)) < minDot) return false;
            const glm::vec3 off = exact[part].position - blended[part].position;
            if (glm::dot(off, off) > maxDistance2) return false;
        }
    }
    return true;
}

// Compares the rows with row 0, exactly. A part left unflagged has the same offset in every
// sample, so a figure moving between rows of this clip can skip it.
void AnimationClip::FindMovingParts() {
    moves_.assign(partCount_, 0);
    for (std::size_t part = 0; part < partCount_; ++part)
        for (int i = 1; i < sampleCount(); ++i) {
            const PartPose& first = table_[part];
            const PartPose& now = BakedSample(i)[part];
            if (now.rotation != first.rotation) moves_[part] |= kTurns;
            if (now.position != first.position) moves_[part] |= kShifts;
        }
}

// With 10 intervals, 0.26 gives x = 2.6, and adding 0.5 before truncating picks sample 3.
int AnimationClip::NearestSample(float normalizedTime) const {
    const float x = std::clamp(normalizedTime, 0.0f, 1.0f) * static_cast<float>(intervals_);
    return std::min(static_cast<int>(x + 0.5f), intervals_);
}

void AnimationClip::Sample(float normalizedTime, Pose& pose) const {
    if (!baked()) {
        sampler_(normalizedTime, pose);
        return;
    }
    const float x = std::clamp(normalizedTime, 0.0f, 1.0f) * static_cast<float>(intervals_);
    // With 10 intervals, 0.26 gives row 2 and weight 0.6. Time 1 gives row 9 and weight 1, so
    // before + 1 stays inside the table.
    const int before = std::min(static_cast<int>(x), intervals_ - 1);
    const float weight = x - static_cast<float>(before);
    const PartPose* from = BakedSample(before);
    const PartPose* to = BakedSample(before + 1);
    const std::size_t parts = std::min(partCount_, pose.size());
    for (std::size_t part = 0; part < parts; ++part) {
        // Neighbouring samples lie close together, where a normalised lerp
        // follows the arc closely enough and costs no trigonometry.
        const glm::quat& a = from[part].rotation;
        glm::quat b = to[part].rotation;
        // b and -b are the same rotation; the sign nearer to a makes the blend go the short way
        // round.
        if (glm::dot(a, b) < 0.0f) b = -b;
        pose[part].rotation = glm::normalize(a + (b - a) * weight);
        pose[part].position = from[part].position + (to[part].position - from[part].position) * weight;
    }
}

}  // namespace rt
