/*
 * Reads a colour, given as # and hex digits or as a name, into four channels from 0 to 1. Both
 * forms pass through one packed 32-bit value with red in the top byte and alpha in the lowest.
 */
#include "engine/render/RichText.h"

#include <array>
#include <cstdint>

namespace rt {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

constexpr std::array<NamedColor, 17> kNamedColors{{
    {"black", 0x000000ff}, {"blue", 0x0000ffff}, {"brown", 0xa52a2aff}, {"cyan", 0x00ffffff},
    {"gray", 0x808080ff}, {"grey", 0x808080ff}, {"green", 0x008000ff}, {"lightblue", 0xadd8e6ff},
    {"lime", 0x00ff00ff}, {"magenta", 0xff00ffff}, {"orange", 0xffa500ff}, {"purple", 0x800080ff},
    {"red", 0xff0000ff}, {"silver", 0xc0c0c0ff}, {"white", 0xffffffff}, {"yellow", 0xffff00ff},
    {"transparent", 0x00000000},
}};

glm::vec4 FromRgba(std::uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xff) / 255.0f, static_cast<float>((rgba >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xff) / 255.0f, static_cast<float>(rgba & 0xff) / 255.0f};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only the first argument is lowered, so b must already be in lower case, as the names in the
// table are.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

}  // namespace

// Writes color only on success, so a caller's default survives a value that cannot be read.
bool RichText::ParseColor(std::string_view value, glm::vec4& color) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // At most eight digits of four bits each fit the 32-bit value exactly.
        if (hex.size() != 6 && hex.size() != 8) return false;
        std::uint32_t rgba = 0;
        for (char c : hex) {
            const int digit = HexDigit(c);
            if (digit < 0) return false;
            rgba = (rgba << 4) | static_cast<std::uint32_t>(digit);
        }
        // Six digits carry no alpha, so an opaque one is appended: #ff8000 becomes 0xff8000ff.
        if (hex.size() == 6) rgba = (rgba << 8) | 0xff;
        color = FromRgba(rgba);
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(value, named.name)) {
            color = FromRgba(named.rgba);
            return true;
        }
    }
    return false;
}

}  // namespace rt
