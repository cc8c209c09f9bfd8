#pragma once

#include "engine/render/Image.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>

namespace rt {

// Paints one cell of the sprite atlas, layer by layer, in premultiplied
// alpha. Shapes are given in the cell's own space: x and y in [-1, 1], y up,
// as signed distances (see SignedDistance.h), and their edges are
// anti-aliased by the distance.
class CellPainter {
public:
    using Shape = std::function<float(glm::vec2)>;
    using Shade = std::function<glm::vec4(glm::vec2)>;

    CellPainter(Image& image, int cellX, int cellY) : image_(image), x0_(cellX), y0_(cellY) {}

    void Fill(const Shape& shape, const Shade& shade) const;
    void Fill(const Shape& shape, glm::vec4 color) const;
    // The shape in `fill` with a rim of `width` in `outline` around it.
    void Outlined(const Shape& shape, glm::vec4 fill, glm::vec4 outline, float width) const;
    // White with alpha straight from a function of the position (soft dots).
    void Glow(const std::function<float(glm::vec2)>& alpha) const;

    // From `bottom` at the cell's lower edge to `top` at its upper edge.
    static glm::vec4 VerticalShade(glm::vec2 p, glm::vec4 top, glm::vec4 bottom);

private:
    void Blend(int x, int y, glm::vec4 color, float coverage) const;

    Image& image_;
    int x0_, y0_;
};

}  // namespace rt
