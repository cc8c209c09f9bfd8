/*
 * Poses the boss's three attacks as functions of normalised clip time and registers them as
 * animator states. Each attack first writes the guard stance, then overrides the joints that move,
 * blending them with Arc envelopes: one for the wind-up and a later, overlapping one for the blow.
 * MakeClip attaches the hit and completion events, with the hit at the time the blow's envelope
 * reaches its peak.
 */
#include "game/prefabs/BossClips.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "game/character/BodyPart.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <memory>

namespace {

using glm::quat;
using glm::vec3;

quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), vec3(1, 0, 0)); }
quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), vec3(0, 1, 0)); }
quat Roll(float degrees) { return glm::angleAxis(glm::radians(degrees), vec3(0, 0, 1)); }

// Smoothstep between two times: 0 up to `from`, 1 after `to`, with a flat slope at both ends so
// joints don't jerk. The two must differ, as their difference is the divisor.
float Smooth(float from, float to, float t) {
    const float x = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}
// Rises from `rise` to `peak`, holds, falls back by 1.
float Arc(float t, float rise, float peak, float hold) {
    // With Arc(t, 0.32, 0.5, 0.65) the result is 0 until 0.32, 1 from 0.5 to 0.65 and 0 again at
    // 1, so an attack ends back in the guard.
    return Smooth(rise, peak, t) * (1.0f - Smooth(hold, 1.0f, t));
}

void Set(rt::Pose& pose, BodyPart part, const quat& q) { pose[ToIndex(part)].rotation = q; }
void Move(rt::Pose& pose, BodyPart part, const vec3& p) { pose[ToIndex(part)].position = p; }

// The boss's guard: a hunched, wide stance with both fists up.
void Guard(rt::Pose& pose) {
    Move(pose, BodyPart::Pelvis, {0.0f, -0.08f, 0.0f});
    Set(pose, BodyPart::Chest, Pitch(14.0f));
    Set(pose, BodyPart::Head, Pitch(-10.0f));
    Set(pose, BodyPart::UpperArmLeft, Pitch(-50.0f) * Roll(-20.0f));
    Set(pose, BodyPart::LowerArmLeft, Pitch(-100.0f));
    Set(pose, BodyPart::UpperArmRight, Pitch(-50.0f) * Roll(20.0f));
    Set(pose, BodyPart::LowerArmRight, Pitch(-100.0f));
    Set(pose, BodyPart::UpperLegLeft, Pitch(-20.0f) * Roll(-8.0f));
    Set(pose, BodyPart::LowerLegLeft, Pitch(30.0f));
    Set(pose, BodyPart::UpperLegRight, Pitch(-20.0f) * Roll(8.0f));
    Set(pose, BodyPart::LowerLegRight, Pitch(30.0f));
}

// A wide left hook: the chest winds right, then whips the arm across.
void Hook(float t, rt::Pose& pose) {
    Guard(pose);
    const float wind = Arc(t, 0.0f, 0.3f, 0.35f);
    const float swing = Arc(t, 0.32f, 0.5f, 0.65f);
    // At the hit (t = 0.5) swing is 1 and wind has eased to about 0.86, so the yaw is about 35 *
    // 0.86 - 45 = -15 degrees.
    Set(pose, BodyPart::Chest, Pitch(14.0f) * Yaw(35.0f * wind - 45.0f * swing));
    Set(pose, BodyPart::UpperArmLeft, Pitch(-50.0f - 40.0f * swing) * Roll(-20.0f - 60.0f * swing));
    Set(pose, BodyPart::LowerArmLeft, Pitch(-100.0f + 40.0f * swing));
}

// A straight right: a step in, the arm driven out at shoulder height.
void Jab(float t, rt::Pose& pose) {
    Guard(pose);
    const float load = Arc(t, 0.0f, 0.25f, 0.3f);
    const float strike = Arc(t, 0.3f, 0.45f, 0.6f);
    Move(pose, BodyPart::Pelvis, {0.0f, -0.08f, 0.12f * strike});
    Set(pose, BodyPart::Chest, Pitch(14.0f + 10.0f * strike) * Yaw(-20.0f * load + 30.0f * strike));
    Set(pose, BodyPart::UpperArmRight, Pitch(-50.0f - 40.0f * strike + 20.0f * load) * Roll(20.0f - 15.0f * strike));
    // The elbow goes from -100 degrees in the guard to 0, a straight arm, at full strike.
    Set(pose, BodyPart::LowerArmRight, Pitch(-100.0f + 100.0f * strike));
}

// Both fists raised high over the head, then brought down like a hammer.
void Slam(float t, rt::Pose& pose) {
    Guard(pose);
    const float raise = Arc(t, 0.0f, 0.4f, 0.45f);
    const float drop = Arc(t, 0.42f, 0.55f, 0.7f);
    Set(pose, BodyPart::Chest, Pitch(14.0f - 15.0f * raise + 35.0f * drop));
    for (BodyPart arm : {BodyPart::UpperArmLeft, BodyPart::UpperArmRight}) {
        const float side = arm == BodyPart::UpperArmLeft ? -1.0f : 1.0f;
        // Full raise pitches the arms to -50 - 120 = -170 degrees, almost straight up; the drop
        // then takes 60 back while raise fades.
        Set(pose, arm, Pitch(-50.0f - 120.0f * raise + 60.0f * drop) * Roll(side * 10.0f));
    }
    for (BodyPart forearm : {BodyPart::LowerArmLeft, BodyPart::LowerArmRight})
        Set(pose, forearm, Pitch(-100.0f + 70.0f * raise));
    Move(pose, BodyPart::Pelvis, {0.0f, -0.08f - 0.12f * drop, 0.0f});
}

// `hit` is a fraction of the clip: 0.5 of a 0.6 s state is 0.3 s in.
std::shared_ptr<const rt::AnimationClip> MakeClip(const char* name, void (*sample)(float, rt::Pose&), float hit) {
    auto clip = std::make_shared<rt::AnimationClip>(name, sample);
    clip->AddEvent("AttackPoint", hit);
    clip->AddEvent("AttackComplete", 1.0f);
    return clip;
}

}  // namespace

void BossClips::AddStates(rt::Animator& animator) {
    // Built once and shared by every animator, which works because the sample functions keep no
    // state.
    static const auto hook = MakeClip(kHook, Hook, 0.5f);
    static const auto jab = MakeClip(kJab, Jab, 0.45f);
    static const auto slam = MakeClip(kSlam, Slam, 0.55f);
    animator.AddState(kHook, hook, kLength, false);
    animator.AddState(kJab, jab, kLength, false);
    animator.AddState(kSlam, slam, kLength, false);
}
