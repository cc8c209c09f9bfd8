#pragma once

#include <cstdint>

// Rewards named by the authored tables, in bands of a hundred: member n of a
// band is the band's base + n. Only Gold and Gem are paid out (both in gold).
enum class RewardType : std::int32_t {
    Currency = 0,
    Gold = 1,
    Gem = 2,
    Weapon = 100, Weapon_1, Weapon_2, Weapon_3, Weapon_4, Weapon_5, Weapon_6,
    Hat = 200, Hat_1, Hat_2, Hat_3, Hat_4, Hat_5, Hat_6, Hat_7, Hat_8, Hat_9, Hat_10, Hat_11, Hat_12, Hat_13,
    Hat_14, Hat_15, Hat_16, Hat_17, Hat_18,
    Skin = 300, Skin_1, Skin_2, Skin_3, Skin_4, Skin_5, Skin_6, Skin_7, Skin_8, Skin_9, Skin_10, Skin_11, Skin_12,
    Pet = 400, Pet_1, Pet_2, Pet_3, Pet_4, Pet_5, Pet_6,
    Sky = 500, Sky_1, Sky_2, Sky_3, Sky_4, Sky_5, Sky_6,
};
