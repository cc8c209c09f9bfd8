/*
 * Maps currency values to names; one outside the enum, such as 7, leaves the switch and returns
 * "7".
 */
#include "game/data/CurrencyType.h"

std::string CurrencyTypeName(CurrencyType type) {
    switch (type) {
        case CurrencyType::None: return "None";
        case CurrencyType::Gold: return "Gold";
        case CurrencyType::Gem: return "Gem";
        case CurrencyType::IAP: return "IAP";
        case CurrencyType::ADS: return "ADS";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}
