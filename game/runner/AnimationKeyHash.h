#pragma once
#include "engine/anim/Animator.h"

// The animator hashes of the state names every body knows. The hash is a
// constant expression, so the table is filled at compile time and reading
// it costs nothing per frame.
struct AnimationKeyHash {
    static constexpr int IDLE_HASH = rt::Animator::StringToHash("Idle");
    static constexpr int IDLE_FIGHT_HASH = rt::Animator::StringToHash("Idle_Fight");
    static constexpr int RUN_HASH = rt::Animator::StringToHash("Run");
    static constexpr int JUMP_HASH = rt::Animator::StringToHash("Jump");
    static constexpr int JUMP_BOSS_HASH = rt::Animator::StringToHash("Jump_Boss");
    static constexpr int SLIDE_HASH = rt::Animator::StringToHash("Slide");
    static constexpr int SPIN_HASH = rt::Animator::StringToHash("Spin");
    static constexpr int ATTACK_1_HASH = rt::Animator::StringToHash("Attack_1");
    static constexpr int ATTACK_2_HASH = rt::Animator::StringToHash("Attack_2");
    static constexpr int ATTACK_SPECIAL_HASH = rt::Animator::StringToHash("Attack_Special");
    static constexpr int CELEBRATE_HASH = rt::Animator::StringToHash("Celebrate");
};
