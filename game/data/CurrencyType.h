#pragma once

#include <cstdint>
#include <string>

// What the wallet holds; the low 8 bits of the value index the amount.
enum class CurrencyType : std::int32_t { None = 0, Gold = 1, Gem = 2, IAP = 3, ADS = 4 };

// "Gold", "Gem", ...; the number for a value without a name.
std::string CurrencyTypeName(CurrencyType type);
