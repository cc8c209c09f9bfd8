#pragma once
#include <cstdint>

// The three mounts a character can carry a weapon at.
enum class CharacterWeaponPosition : std::int32_t { None = 0, Left = 1, Right = 2, Mouth = 3 };
