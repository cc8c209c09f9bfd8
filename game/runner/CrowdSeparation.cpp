#include "game/runner/CrowdSeparation.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

CrowdSeparation::CrowdSeparation(float spacing) : spacing_(spacing) {}

void CrowdSeparation::Add(glm::vec2 position, bool movable) {
    added_.push_back(position);
    movableAdded_.push_back(movable);
}

CrowdSeparation::Grid CrowdSeparation::Cover() const {
    glm::vec2 low = added_.front();
    glm::vec2 high = low;
    for (const glm::vec2 p : added_) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const glm::vec2 extent = high - low;
    // Cells of one spacing, unless that would make the grid much larger than
    // the crowd: then as wide as keeps it to its share of cells (a wider
    // cell still holds every neighbour within a spacing in the cells around).
    const float most = static_cast<float>(kCellsPerMember * added_.size() + kSpareCells);
    const float cell = std::max(spacing_, std::sqrt((extent.x + spacing_) * (extent.y + spacing_) / most));
    Grid grid;
    grid.origin = low;
    grid.cell = cell;
    grid.columns = static_cast<int>(extent.x / cell) + 1;
    grid.rows = static_cast<int>(extent.y / cell) + 1;
    return grid;
}

std::uint32_t CrowdSeparation::CellOf(const Grid& grid, glm::vec2 position) const {
    const glm::vec2 at = (position - grid.origin) / grid.cell;
    const int column = std::min(static_cast<int>(at.x), grid.columns - 1);
    const int row = std::min(static_cast<int>(at.y), grid.rows - 1);
    return static_cast<std::uint32_t>(row * grid.columns + column);
}

void CrowdSeparation::Sort(const Grid& grid) {
    // A counting sort: each cell's count, summed up to where it ends, then
    // members placed from each end down, which leaves every entry at its
    // cell's start and the members of a cell in the order they were added.
    const std::size_t count = added_.size();
    const std::size_t cells = static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
    cellStart_.assign(cells + 1, 0u);
    cellOf_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        cellOf_[i] = CellOf(grid, added_[i]);
        ++cellStart_[cellOf_[i]];
    }
    for (std::size_t c = 1; c <= cells; ++c) cellStart_[c] += cellStart_[c - 1];
    addedIndex_.resize(count);
    positions_.resize(count);
    movable_.resize(count);
    for (std::size_t i = count; i-- > 0;) {
        const std::uint32_t k = --cellStart_[cellOf_[i]];
        addedIndex_[k] = static_cast<std::uint32_t>(i);
        positions_[k] = added_[i];
        movable_[k] = movableAdded_[i];
    }
}

void CrowdSeparation::FindPairs(const Grid& grid) {
    pairs_.clear();
    auto pairWith = [&](std::uint32_t a, std::uint32_t from, std::uint32_t to) {
        for (std::uint32_t b = from; b < to; ++b)
            if (movable_[a] || movable_[b]) pairs_.push_back({a, b});
    };
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const std::uint32_t cell = static_cast<std::uint32_t>(row * grid.columns + column);
            const std::uint32_t begin = cellStart_[cell];
            const std::uint32_t end = cellStart_[cell + 1];
            if (begin == end) continue;
            // Half of the cells around: the next one in the row and the three
            // of the next row. The other half meet this cell from their side.
            const bool right = column + 1 < grid.columns;
            const bool left = column > 0;
            const bool up = row + 1 < grid.rows;
            const std::uint32_t above = cell + static_cast<std::uint32_t>(grid.columns);
            for (std::uint32_t a = begin; a < end; ++a) {
                pairWith(a, a + 1, end);
                if (right) pairWith(a, cellStart_[cell + 1], cellStart_[cell + 2]);
                if (up) pairWith(a, cellStart_[left ? above - 1 : above], cellStart_[right ? above + 2 : above + 1]);
            }
        }
    }
}

void CrowdSeparation::Push(std::uint32_t a, std::uint32_t b) {
    const glm::vec2 apart = positions_[a] - positions_[b];
    const float distanceSquared = glm::dot(apart, apart);
    if (distanceSquared >= spacing_ * spacing_) return;
    const bool moveA = movable_[a];
    const bool moveB = movable_[b];
    const float distance = std::sqrt(distanceSquared);
    // Two members on the very same spot part along the road's width, the
    // later one to the right: any fixed choice keeps runs repeatable.
    const glm::vec2 direction = distance > 1e-5f ? apart / distance : glm::vec2(a < b ? -1.0f : 1.0f, 0.0f);
    const float overlap = spacing_ - distance;
    const float shareA = moveB ? 0.5f : 1.0f;
    const float shareB = moveA ? 0.5f : 1.0f;
    // Moved at once, so the next pair of this sweep sees where they went.
    if (moveA) positions_[a] += direction * (overlap * shareA);
    if (moveB) positions_[b] -= direction * (overlap * shareB);
}

const std::vector<glm::vec2>& CrowdSeparation::Solve() {
    pushes_.resize(added_.size());
    if (!added_.empty()) {
        const Grid grid = Cover();
        Sort(grid);
        // Members are found by where they stood when the frame began; a push
        // is a fraction of a spacing, so the neighbours do not change
        // meanwhile, and every sweep goes through the same pairs in the same order.
        FindPairs(grid);
        for (int sweep = 0; sweep < kSweeps; ++sweep)
            for (const Pair& pair : pairs_) Push(pair.a, pair.b);
        for (std::size_t k = 0; k < positions_.size(); ++k)
            pushes_[addedIndex_[k]] = positions_[k] - added_[addedIndex_[k]];
    }
    added_.clear();
    movableAdded_.clear();
    return pushes_;
}
