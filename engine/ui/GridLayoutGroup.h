#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace rt {

class RectTransform;

// Lays the active children out in cells of one size, row by row from the
// top left, in sibling order (so reordering siblings reorders the cells).
// The block of cells is aligned inside the padded rectangle.
class GridLayoutGroup final : public Component {
public:
    glm::vec2 cellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size) { cellSize_ = size; }
    glm::vec2 spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing) { spacing_ = spacing; }
    // left, right, top, bottom
    glm::vec4 padding() const { return padding_; }
    void SetPadding(glm::vec4 padding) { padding_ = padding; }
    // 0: as many columns as fit the width.
    int columns() const { return columns_; }
    void SetColumns(int columns) { columns_ = columns < 0 ? 0 : columns; }
    void SetChildAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }

private:
    friend class Canvas;
    // Canvas side, after this object's own layout and before its children's.
    void Arrange(const RectTransform& self) const;

    glm::vec2 cellSize_{100.0f};
    glm::vec2 spacing_{0.0f};
    glm::vec4 padding_{0.0f};
    int columns_ = 0;
    HorizontalAlign horizontal_ = HorizontalAlign::Left;
    VerticalAlign vertical_ = VerticalAlign::Top;
};

}  // namespace rt
