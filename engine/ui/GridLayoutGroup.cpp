/*
 * Turns a grid's settings into anchors, sizes and positions for its children. Setters only mark
 * the layout as pending; cells move when the canvas calls Arrange, which needs this object's own
 * size settled first. Arrange counts the children, derives columns and rows, aligns the block,
 * then places each cell.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Counting and placing share this test, so a skipped child leaves no gap.
bool Laid(const Transform* child) {
    return child->gameObject().activeSelf() && RectTransform::Of(child->gameObject()) != nullptr;
}

// A block larger than the area makes free negative: centred, it overflows both sides equally.
float AlignOffset(float free, int align) { return align == 0 ? 0.0f : (align == 1 ? free * 0.5f : free); }

}  // namespace

void GridLayoutGroup::SetCellSize(glm::vec2 size) {
    cellSize_ = size;
    Rearrange();
}

void GridLayoutGroup::SetSpacing(glm::vec2 spacing) {
    spacing_ = spacing;
    Rearrange();
}

void GridLayoutGroup::SetPadding(glm::vec4 padding) {
    padding_ = padding;
    Rearrange();
}

void GridLayoutGroup::SetColumns(int columns) {
    columns_ = columns < 0 ? 0 : columns;
    Rearrange();
}

void GridLayoutGroup::SetChildAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    Rearrange();
}

void GridLayoutGroup::Rearrange() {
    if (RectTransform* rect = RectTransform::Of(gameObject())) rect->MarkForLayout();
}

void GridLayoutGroup::Arrange(const RectTransform& self) const {
    const auto& children = self.transform().children();
    const int count = static_cast<int>(std::count_if(children.begin(), children.end(), Laid));
    if (count == 0) return;

    const glm::vec2 area = self.size() - glm::vec2(padding_.x + padding_.y, padding_.z + padding_.w);
    const glm::vec2 step = cellSize_ + spacing_;
    int columns = columns_;
    // The last column needs no spacing after it, so one is added to the width: 320 wide with cells
    // of 100 and spacing 10 gives 330 / 110 = 3 columns, not 2.
    if (columns == 0) columns = step.x > 0.0f ? static_cast<int>(std::floor((area.x + spacing_.x) / step.x)) : 1;
    columns = std::clamp(columns, 1, count);
    // Rounds up: 7 children in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 block{columns * step.x - spacing_.x, rows * step.y - spacing_.y};
    const glm::vec2 origin{padding_.x + AlignOffset(area.x - block.x, static_cast<int>(horizontal_)),
                           padding_.z + AlignOffset(area.y - block.y, static_cast<int>(vertical_))};

    int index = 0;
    for (const Transform* child : children) {
        if (!Laid(child)) continue;
        RectTransform& cell = *RectTransform::Of(child->gameObject());
        // Distances from the top-left corner, growing right and down.
        const glm::vec2 corner = origin + glm::vec2(index % columns, index / columns) * step;
        const glm::vec2 pivot = cell.pivot();
        // Both anchors pin the parent's top-left corner, which makes the size delta the full cell
        // size.
        cell.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        cell.SetSizeDelta(cellSize_);
        // Negated because anchored y grows upwards: a 100 unit cell with a centred pivot and
        // corner (110, 0) lands at (160, -50).
        cell.SetAnchoredPosition({corner.x + pivot.x * cellSize_.x, -(corner.y + (1.0f - pivot.y) * cellSize_.y)});
        ++index;
    }
}

}  // namespace rt
