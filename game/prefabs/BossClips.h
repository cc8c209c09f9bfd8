#pragma once

namespace rt {
class Animator;
}

// The boss's own ordinary attacks, added beside the body's states on each
// boss model (the body's "Attack_Special", "Idle_Fight" and "Celebrate"
// serve the boss as they are). Each lands ("AttackPoint") well inside the
// fight's half-second rhythm, so every attack that starts also hits.
//
//   state          length  events
//   "Boss_Hook"    0.6 s   "AttackPoint" 0.5, "AttackComplete" 1
//   "Boss_Jab"     0.6 s   "AttackPoint" 0.45, "AttackComplete" 1
//   "Boss_Slam"    0.6 s   "AttackPoint" 0.55, "AttackComplete" 1
class BossClips {
public:
    static constexpr const char* kHook = "Boss_Hook";
    static constexpr const char* kJab = "Boss_Jab";
    static constexpr const char* kSlam = "Boss_Slam";
    static constexpr float kLength = 0.6f;

    // Adds the three states to a body animator (parts in BodyPart order).
    static void AddStates(rt::Animator& animator);
};
