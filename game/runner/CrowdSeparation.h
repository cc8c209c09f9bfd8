#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

// Keeps the members of a crowd from standing inside one another. The members
// share a collision group, so the physics world no longer solves a contact
// for every pair of neighbours (in a crowd of a thousand that was most of its
// work); instead, once a frame, every pair closer than the spacing is pushed
// apart across the road until they just touch, each side taking half, or all
// of it when the other cannot move; a few sweeps over the pairs let a packed
// crowd spread out within a few frames. Neighbours are found through a dense
// grid of cells one spacing wide laid over the crowd: the members are sorted
// by cell, so the members of a cell and of the cells after it lie side by
// side in memory and a member's neighbours are a few rows of the grid away,
// without a hash. A crowd spread far along the road gets wider cells, so the
// grid never has many more cells than members; nothing is allocated once the
// buffers have grown to the largest crowd.
class CrowdSeparation {
public:
    explicit CrowdSeparation(float spacing);

    float spacing() const { return spacing_; }

    // One member: where it stands on the road (x, z) and whether it may be
    // pushed (a member in the air or held in place is an obstacle only).
    void Add(glm::vec2 position, bool movable);
    // Works out every member's push, in the order they were added, and
    // starts the next frame's list.
    const std::vector<glm::vec2>& Solve();

private:
    static constexpr int kSweeps = 2;
    // The grid has at most this many cells a member (and a few more for a small crowd).
    static constexpr int kCellsPerMember = 4;
    static constexpr int kSpareCells = 64;

    struct Pair {
        std::uint32_t a, b;
    };
    struct Grid {
        glm::vec2 origin{0.0f};
        float cell = 1.0f;
        int columns = 1;
        int rows = 1;
    };

    // A grid over every member added, cells at least a spacing wide.
    Grid Cover() const;
    std::uint32_t CellOf(const Grid& grid, glm::vec2 position) const;
    // The members in cell order (in the order added within a cell).
    void Sort(const Grid& grid);
    // Every pair in one cell or in neighbouring ones that a push can part
    // (one of them movable), each met once, from the earlier cell.
    void FindPairs(const Grid& grid);
    void Push(std::uint32_t a, std::uint32_t b);

    float spacing_;
    std::vector<glm::vec2> added_;      // as added
    std::vector<std::uint8_t> movableAdded_;
    // In cell order: cellStart_[c] .. cellStart_[c + 1] are the members of cell c.
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellOf_;
    std::vector<std::uint32_t> addedIndex_;  // where each sorted member was added
    std::vector<glm::vec2> positions_;       // sorted, then as pushed
    std::vector<std::uint8_t> movable_;
    std::vector<Pair> pairs_;
    std::vector<glm::vec2> pushes_;
};
