#pragma once

#include <cstddef>

// The animated parts of the humanoid body, in the order the body's animator
// binds them: a pose's entry for a part is at the part's value.
enum class BodyPart : std::size_t {
    Pelvis,
    Chest,
    Head,
    UpperArmLeft,
    LowerArmLeft,
    HandLeft,
    UpperArmRight,
    LowerArmRight,
    HandRight,
    UpperLegLeft,
    LowerLegLeft,
    FootLeft,
    UpperLegRight,
    LowerLegRight,
    FootRight,
    Count
};

constexpr std::size_t ToIndex(BodyPart part) { return static_cast<std::size_t>(part); }
constexpr std::size_t kBodyPartCount = ToIndex(BodyPart::Count);
