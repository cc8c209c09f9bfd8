#pragma once

#include <memory>
#include <string_view>

namespace rt {
class AnimationClip;
class Animator;
}  // namespace rt

// The humanoid body's moves: eleven procedural clips, built once and shared
// by every body, posing the parts in BodyPart order.
//
//   state            length  loop  events (normalised time)
//   "Idle"           2.0 s   yes   -
//   "Idle_Fight"     0.8 s   yes   -
//   "Run"            0.6 s   yes   "StepLeft" 0.45, "StepRight" 0.95 (foot strikes)
//   "Jump"           1.0 s   no    -
//   "Jump_Boss"      1.0 s   no    -
//   "Slide"          0.5 s   no    -   (holds the slide pose)
//   "Spin"           0.6 s   no    -
//   "Attack_1"       0.5 s   no    "AttackPoint" 0.4, "AttackComplete" 1
//   "Attack_2"       0.5 s   no    "AttackPoint" 0.4, "AttackComplete" 1
//   "Attack_Special" 0.8 s   no    "AttackSlowMo" 0.42, "AttackPoint" and
//                                  "AttackPointSpecial" 0.5, "AttackComplete" 1
//   "Celebrate"      0.9 s   yes   -
//
// The trigger "Idle" fades back to "Idle" (a ragdoll getting up).
//
// The clips are baked when first used: a body's pose is looked up in the
// tables, within the tolerance below of the functions' own.
class BodyClips {
public:
    static constexpr float kToleranceDegrees = 0.25f;
    static constexpr float kToleranceMetres = 0.5e-3f;

    // Adds the states (the first, "Idle", is the default) and the trigger to
    // an animator whose parts were added in BodyPart order.
    static void AddStates(rt::Animator& animator);

    // The shared, baked clip of `state`; null for a state the body lacks.
    static std::shared_ptr<const rt::AnimationClip> Baked(std::string_view state);
    // A fresh copy of the same clip as its function of time, not baked: the
    // measure the tables are held to.
    static std::shared_ptr<const rt::AnimationClip> Unbaked(std::string_view state);
};
