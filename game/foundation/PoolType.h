/*
 * Numbers the kinds of pooled objects and turns a kind back into its name. PoolAsset matches a
 * requested kind against its rows by value, while PoolManager uses the name to report a kind that
 * has no template. The values are written out one by one, so inserting a kind does not shift the
 * others. The names are a separate list that has to be extended together with the enum.
 */
#pragma once

#include <cstdint>
#include <string_view>

// The kinds of pooled objects, in four bands: characters from 0, obstacles
// from 10, items from 40, effects from 100. The table rows and the callers
// use the values, which for effects are not the numbers in their names.
enum class PoolType : std::int32_t {
    Character = 0,
    Player = 1,
    Player_Entity = 2,
    Boss = 3,
    Boss_Entity = 4,
    // In this band the value is the O-number plus 10: Obstacle_O7 is 17 and Obstacle_O24 is 34.
    // That leaves 35 to 39 unused before the items begin.
    Obstacle = 10,
    Obstacle_O1 = 11,
    Obstacle_O2 = 12,
    Obstacle_O3 = 13,
    Obstacle_O4 = 14,
    Obstacle_O5 = 15,
    Obstacle_O6 = 16,
    Obstacle_O7 = 17,
    Obstacle_O8 = 18,
    Obstacle_O9 = 19,
    Obstacle_O10 = 20,
    Obstacle_O11 = 21,
    Obstacle_O12 = 22,
    Obstacle_O13 = 23,
    Obstacle_O14 = 24,
    Obstacle_O15 = 25,
    Obstacle_O16 = 26,
    Obstacle_O17 = 27,
    Obstacle_O18 = 28,
    Obstacle_O19 = 29,
    Obstacle_O20 = 30,
    Obstacle_O21 = 31,
    Obstacle_O22 = 32,
    Obstacle_O23 = 33,
    Obstacle_O24 = 34,
    Item = 40,
    Item_I1 = 41,
    Item_I2 = 42,
    Item_I3 = 43,
    Item_I4 = 44,
    // Up to FX_8 the value is still 100 plus the number in the name, so FX_3 is 103.
    FX = 100,
    FX_3 = 103,
    FX_5 = 105,
    FX_6 = 106,
    FX_8 = 108,
    // From here to FX_14_1 the values simply count up from 110 to 116, so 113 is FX_11 and FX_13
    // is 114.
    FX_8_2 = 110,
    FX_9 = 111,
    FX_10 = 112,
    FX_11 = 113,
    FX_13 = 114,
    FX_16 = 115,
    FX_14_1 = 116,
    // FX_20 matches its number again, but FX_15 is 121 and FX_23 is 124.
    FX_20 = 120,
    FX_15 = 121,
    FX_Upgrade = 122,
    FX_23 = 124,
};

// The kind's name as written above ("Player_Entity"); empty for a value
// that names no kind.
constexpr std::string_view ToString(PoolType type) {
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // kind missing here. The views refer to string literals, so they stay valid for the whole run.
    switch (type) {
        case PoolType::Character: return "Character";
        case PoolType::Player: return "Player";
        case PoolType::Player_Entity: return "Player_Entity";
        case PoolType::Boss: return "Boss";
        case PoolType::Boss_Entity: return "Boss_Entity";
        case PoolType::Obstacle: return "Obstacle";
        case PoolType::Obstacle_O1: return "Obstacle_O1";
        case PoolType::Obstacle_O2: return "Obstacle_O2";
        case PoolType::Obstacle_O3: return "Obstacle_O3";
        case PoolType::Obstacle_O4: return "Obstacle_O4";
        case PoolType::Obstacle_O5: return "Obstacle_O5";
        case PoolType::Obstacle_O6: return "Obstacle_O6";
        case PoolType::Obstacle_O7: return "Obstacle_O7";
        case PoolType::Obstacle_O8: return "Obstacle_O8";
        case PoolType::Obstacle_O9: return "Obstacle_O9";
        case PoolType::Obstacle_O10: return "Obstacle_O10";
        case PoolType::Obstacle_O11: return "Obstacle_O11";
        case PoolType::Obstacle_O12: return "Obstacle_O12";
        case PoolType::Obstacle_O13: return "Obstacle_O13";
        case PoolType::Obstacle_O14: return "Obstacle_O14";
        case PoolType::Obstacle_O15: return "Obstacle_O15";
        case PoolType::Obstacle_O16: return "Obstacle_O16";
        case PoolType::Obstacle_O17: return "Obstacle_O17";
        case PoolType::Obstacle_O18: return "Obstacle_O18";
        case PoolType::Obstacle_O19: return "Obstacle_O19";
        case PoolType::Obstacle_O20: return "Obstacle_O20";
        case PoolType::Obstacle_O21: return "Obstacle_O21";
        case PoolType::Obstacle_O22: return "Obstacle_O22";
        case PoolType::Obstacle_O23: return "Obstacle_O23";
        case PoolType::Obstacle_O24: return "Obstacle_O24";
        case PoolType::Item: return "Item";
        case PoolType::Item_I1: return "Item_I1";
        case PoolType::Item_I2: return "Item_I2";
        case PoolType::Item_I3: return "Item_I3";
        case PoolType::Item_I4: return "Item_I4";
        case PoolType::FX: return "FX";
        case PoolType::FX_3: return "FX_3";
        case PoolType::FX_5: return "FX_5";
        case PoolType::FX_6: return "FX_6";
        case PoolType::FX_8: return "FX_8";
        case PoolType::FX_8_2: return "FX_8_2";
        case PoolType::FX_9: return "FX_9";
        case PoolType::FX_10: return "FX_10";
        case PoolType::FX_11: return "FX_11";
        case PoolType::FX_13: return "FX_13";
        case PoolType::FX_16: return "FX_16";
        case PoolType::FX_14_1: return "FX_14_1";
        case PoolType::FX_20: return "FX_20";
        case PoolType::FX_15: return "FX_15";
        case PoolType::FX_Upgrade: return "FX_Upgrade";
        case PoolType::FX_23: return "FX_23";
    }
    // Reached by a number cast to PoolType that names no kind, such as 35 or 109.
    return {};
}
