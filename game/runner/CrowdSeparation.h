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
// crowd spread out within a few frames. Neighbours are found through a grid
// of cells one spacing wide, hashed into a table of four buckets a member or
// more, so the cost grows with the crowd, not with its square, and nothing is
// allocated once the buffers have grown to the largest crowd.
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

    std::uint32_t BucketOf(glm::ivec2 cell) const;
    glm::ivec2 CellOf(glm::vec2 position) const;
    struct Pair {
        std::uint32_t a, b;
    };

    void Sort();
    // Every pair in neighbouring cells that a push can part (one of them movable).
    void FindPairs();
    void Push(std::size_t a, std::size_t b);

    float spacing_;
    std::uint32_t buckets_ = 4096;  // a power of two, grown with the largest crowd
    std::vector<glm::vec2> positions_;  // as added, then as pushed
    std::vector<glm::vec2> start_;      // as added
    std::vector<std::uint8_t> movable_;
    std::vector<glm::vec2> pushes_;
    // Members sorted by bucket: bucketStart_[k] .. bucketStart_[k + 1] in byBucket_.
    std::vector<std::uint32_t> bucketStart_;
    std::vector<std::uint32_t> byBucket_;
    std::vector<std::uint32_t> bucketOf_;
    std::vector<Pair> pairs_;
};
