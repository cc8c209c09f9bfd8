#pragma once
#include <cstdint>

// The weapon kinds character templates are authored with.
enum class WeaponType : std::int32_t { Gun = 1, Paint_Ball = 2, Stick = 3, Tongue = 4, Hammer = 5, Boxing_Glove = 6 };
