/*
 * Gives the events of the body clips one shared spelling in code; a constant here must match the
 * clip's text exactly, or the event goes unrecognised.
 */
#pragma once
#include <string_view>

// The names the body clips send with their events.
struct AnimationEvent {
    static constexpr std::string_view STEP_LEFT = "StepLeft";
    static constexpr std::string_view STEP_RIGHT = "StepRight";
    static constexpr std::string_view ATTACK_SLOW_MO = "AttackSlowMo";
    static constexpr std::string_view ATTACK_POINT = "AttackPoint";
    static constexpr std::string_view ATTACK_POINT_SPECIAL = "AttackPointSpecial";
    static constexpr std::string_view ATTACK_COMPLETE = "AttackComplete";
};
