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
    void SetCellSize(glm::vec2 size);
    glm::vec2 spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing);
    // left, right, top, bottom
    glm::vec4 padding() const { return padding_; }
    void SetPadding(glm::vec4 padding);
    // 0: as many columns as fit the width.
    int columns() const { return columns_; }
    void SetColumns(int columns);
    void SetChildAlignment(HorizontalAlign horizontal, VerticalAlign vertical);

protected:
    void Enabled() override { Rearrange(); }
    void Disabled() override { Rearrange(); }

private:
    friend class Canvas;
    // The cells move in the next pass, even where the grid is hidden.
    void Rearrange();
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
