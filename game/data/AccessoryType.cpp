#include "game/data/AccessoryType.h"

std::string AccessoryTypeName(AccessoryType type) {
    const auto value = static_cast<std::int32_t>(type);
    if (value == 0) return "HAT";
    if (value >= 1 && value <= 19) return "H" + std::to_string(value);
    if (value >= 100 && value <= 112) return "SET_" + std::to_string(value - 100);
    return std::to_string(value);
}
