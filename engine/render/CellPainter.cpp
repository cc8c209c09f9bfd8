/*
 * Rasterises distance-field shapes into one atlas cell. Each layer visits the cell's pixels, turns
 * their centres into cell space, derives a coverage and hands it to Blend, the one place that
 * writes the image. Later calls paint over earlier ones, so call order is layer order.
 */
#include "engine/render/CellPainter.h"

#include "engine/render/SpriteAtlas.h"

#include <glm/common.hpp>

#include <cmath>
#include <cstdint>

namespace rt {
namespace {

// A cell is two units across.
constexpr float kUnitsToPixels = SpriteAtlas::kCell * 0.5f;

// The centre of pixel (x, y) in cell space.
glm::vec2 CellPoint(int x, int y) {
    return {(static_cast<float>(x) + 0.5f) / kUnitsToPixels - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) / kUnitsToPixels};
}

}  // namespace

void CellPainter::Fill(const Shape& shape, const Shade& shade) const {
    for (int y = 0; y < SpriteAtlas::kCell; ++y) {
        for (int x = 0; x < SpriteAtlas::kCell; ++x) {
            const glm::vec2 p = CellPoint(x, y);
            // Distance in pixels becomes a ramp one pixel wide: 0.5 on the edge, 0.75 a quarter
            // pixel inside, 0 from half a pixel outside.
            const float coverage = glm::clamp(0.5f - shape(p) * kUnitsToPixels, 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(x, y, shade(p), coverage);
        }
    }
}

void CellPainter::Fill(const Shape& shape, glm::vec4 color) const {
    Fill(shape, [color](glm::vec2) { return color; });
}

void CellPainter::Outlined(const Shape& shape, glm::vec4 fill, glm::vec4 outline, float width) const {
    // Subtracting the width pushes the edge outward. This larger shape is solid, so the fill has
    // to come second to cover its middle.
    Fill([&](glm::vec2 p) { return shape(p) - width; }, outline);
    Fill(shape, fill);
}

void CellPainter::Glow(const std::function<float(glm::vec2)>& alpha) const {
    for (int y = 0; y < SpriteAtlas::kCell; ++y)
        for (int x = 0; x < SpriteAtlas::kCell; ++x)
            Blend(x, y, glm::vec4{1.0f}, glm::clamp(alpha(CellPoint(x, y)), 0.0f, 1.0f));
}

glm::vec4 CellPainter::VerticalShade(glm::vec2 p, glm::vec4 top, glm::vec4 bottom) {
    return glm::mix(bottom, top, glm::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f));
}

void CellPainter::Blend(int x, int y, glm::vec4 color, float coverage) const {
    std::uint8_t* px = image_.At(x0_ + x, y0_ + y);
    const float a = color.a * coverage;
    for (int c = 0; c < 4; ++c) {
        // White at alpha 0.5 over opaque black gives 0.5 + 0 * 0.5, stored as 128.
        const float src = c < 3 ? color[c] * a : a;
        const float dst = static_cast<float>(px[c]) / 255.0f;
        px[c] = static_cast<std::uint8_t>(std::lround(glm::clamp(src + dst * (1.0f - a), 0.0f, 1.0f) * 255.0f));
    }
}

}  // namespace rt
