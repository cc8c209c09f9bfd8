#pragma once

#include <array>
#include <cstdint>
#include <string>

// Everything a character can wear. Values below 100 are hats, 100 and up are
// outfit sets; HAT and SET_0 stand for wearing none.
enum class AccessoryType : std::int32_t {
    HAT = 0, H1, H2, H3, H4, H5, H6, H7, H8, H9, H10, H11, H12, H13, H14, H15, H16, H17, H18, H19,
    SET_0 = 100, SET_1, SET_2, SET_3, SET_4, SET_5, SET_6, SET_7, SET_8, SET_9, SET_10, SET_11, SET_12,
};

// Every named value, in ascending order (33 of them).
inline constexpr std::array<AccessoryType, 33> kAccessoryTypes = [] {
    std::array<AccessoryType, 33> all{};
    std::size_t n = 0;
    for (int hat = 0; hat <= 19; ++hat) all[n++] = static_cast<AccessoryType>(hat);
    for (int set = 100; set <= 112; ++set) all[n++] = static_cast<AccessoryType>(set);
    return all;
}();

// The placeholders that mean "nothing worn" and have no progress of their own.
constexpr bool IsAccessoryPlaceholder(AccessoryType type) {
    return type == AccessoryType::HAT || type == AccessoryType::SET_0;
}

// "H7", "SET_3", ...; the number for a value without a name.
std::string AccessoryTypeName(AccessoryType type);
// What a player reads: "TOP HAT", "NINJA"; the code name for a value
// without one. The hats follow the models' order, H1 to H19.
std::string AccessoryTitle(AccessoryType type);
