#include "engine/anim/AnimationClip.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace rt;

namespace {

constexpr AnimationClip::Tolerance kTolerance{0.25f, 0.5e-3f};

// The rig's first part turns about x by `degrees` times `curve(t)` and rises
// by a tenth of that in metres; its second part never moves.
AnimationClip Turning(float degrees, float (*curve)(float)) {
    return AnimationClip("Turn", [degrees, curve](float t, Pose& pose) {
        pose[0].rotation = glm::angleAxis(glm::radians(degrees * curve(t)), glm::vec3(1, 0, 0));
        pose[0].position.y = 0.1f * curve(t);
    });
}
float Linear(float t) { return t; }
// Still, then a snap over a twentieth of the pass, then still again: a punch.
float Snap(float t) {
    const float x = std::clamp((t - 0.5f) / 0.05f, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

float WorstAngleAgainstTheFunction(const AnimationClip& baked, const AnimationClip& exact) {
    Pose a, b;
    a.Resize(2);
    b.Resize(2);
    float worst = 0.0f;
    for (int step = 0; step <= 1009; ++step) {
        const float t = static_cast<float>(step) / 1009.0f;
        a.Reset();
        b.Reset();
        baked.Sample(t, a);
        exact.Sample(t, b);
        const float dot = std::min(1.0f, std::abs(glm::dot(a[0].rotation, b[0].rotation)));
        worst = std::max(worst, glm::degrees(2.0f * std::acos(dot)));
    }
    return worst;
}

TEST(AnimationClip, BakingTakesMoreSamplesWhereTheMoveIsSharpAndStaysWithinTheTolerance) {
    struct Case {
        const char* name;
        float (*curve)(float);
        int minIntervals;
        bool moreThanAsked;
    };
    const Case cases[] = {{"slow sweep", Linear, 16, false}, {"sharp snap", Snap, 16, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationClip baked = Turning(90.0f, c.curve);
        baked.Bake(2, c.minIntervals, kTolerance);
        ASSERT_TRUE(baked.baked());
        EXPECT_EQ(baked.sampleCount() > c.minIntervals + 1, c.moreThanAsked) << baked.sampleCount();
        EXPECT_LE(WorstAngleAgainstTheFunction(baked, Turning(90.0f, c.curve)), kTolerance.degrees);
        EXPECT_TRUE(baked.Turns(0) && baked.Shifts(0));
        EXPECT_FALSE(baked.Turns(1) || baked.Shifts(1));
    }
}

TEST(AnimationClip, TheNearestSampleRoundsToTheClosestAndTheEndsAreExact) {
    AnimationClip clip = Turning(90.0f, Linear);
    clip.Bake(2, 4, {180.0f, 1.0f});  // loose: keeps its four intervals
    ASSERT_EQ(clip.sampleCount(), 5);
    for (auto [t, sample] : {std::pair{0.0f, 0}, {0.12f, 0}, {0.13f, 1}, {0.6f, 2}, {0.9f, 4}, {1.0f, 4}, {1.5f, 4}})
        EXPECT_EQ(clip.NearestSample(t), sample) << t;
    // The last sample is the function's last pose, not a wrap to the first.
    EXPECT_NEAR(clip.BakedSample(4)[0].position.y, 0.1f, 1e-6f);
    Pose pose;
    pose.Resize(2);
    clip.Sample(1.0f, pose);
    EXPECT_NEAR(pose[0].position.y, 0.1f, 1e-6f);
}

}  // namespace
