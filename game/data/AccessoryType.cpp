/*
 * Turns accessory values into player-facing titles and code names, with the title falling back to
 * the code name and that to the plain number.
 */
#include "game/data/AccessoryType.h"

#include <array>

namespace {

// Position is value minus 1, so H2 reads "TOP HAT"; reordering entries renames hats.
constexpr std::array<const char*, 19> kHatTitles{
    "CAP",           "TOP HAT",       "CROWN",      "COWBOY HAT", "VIKING HELMET", "PARTY HAT",  "BEANIE",
    "HALO",          "DEVIL HORNS",   "CHEF HAT",   "PROPELLER",  "BUNNY EARS",    "PIRATE HAT", "WIZARD HAT",
    "HEADPHONES",    "BOWLER",        "KNIGHT HELM", "GRAD CAP",  "FLOWER CROWN",
};
constexpr std::array<const char*, 13> kSetTitles{
    "PLAIN", "HERO",   "KNIGHT", "NINJA",      "ASTRONAUT",   "PIRATE", "ROBOT",
    "SHERIFF", "KING", "FOOTBALLER", "FIREFIGHTER", "SAMURAI", "WIZARD",
};

}  // namespace

std::string AccessoryTitle(AccessoryType type) {
    // A negative value wraps to a huge unsigned one, fails both range checks and ends at the
    // fallback.
    const auto value = static_cast<std::size_t>(static_cast<std::int32_t>(type));
    if (value >= 1 && value <= kHatTitles.size()) return kHatTitles[value - 1];
    if (value >= 100 && value - 100 < kSetTitles.size()) return kSetTitles[value - 100];
    return AccessoryTypeName(type);
}

std::string AccessoryTypeName(AccessoryType type) {
    const auto value = static_cast<std::int32_t>(type);
    if (value == 0) return "HAT";
    // These bounds are written out by hand and must grow with the enum.
    if (value >= 1 && value <= 19) return "H" + std::to_string(value);
    if (value >= 100 && value <= 112) return "SET_" + std::to_string(value - 100);
    return std::to_string(value);
}
