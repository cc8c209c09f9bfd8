#pragma once

namespace rt {
class Animator;
}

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
class BodyClips {
public:
    // Adds the states (the first, "Idle", is the default) and the trigger to
    // an animator whose parts were added in BodyPart order.
    static void AddStates(rt::Animator& animator);
};
