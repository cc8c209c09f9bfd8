/*
 * Turns numbers into display text without consulting the locale: integers grouped by commas,
 * floats in the fewest characters that read back as the same value.
 */
#include "game/ui/NumberFormat.h"

#include "engine/core/Portability.h"

#include <cstdlib>

std::string FormatN0(long long value) {
    // Negating after the cast to unsigned keeps the lowest long long defined; negating it as
    // signed would overflow.
    std::string digits = std::to_string(value < 0 ? -static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value));
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: in 12300, i = 2 leaves
        // three, giving "12,300".
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string FormatPlain(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
