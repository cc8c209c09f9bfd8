#include "game/runner/CrowdSeparation.h"

#include "engine/core/Portability.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

CrowdSeparation::CrowdSeparation(float spacing) : spacing_(spacing) {}

void CrowdSeparation::Add(glm::vec2 position, bool movable) {
    positions_.push_back(position);
    movable_.push_back(movable);
}

glm::ivec2 CrowdSeparation::CellOf(glm::vec2 position) const {
    return {static_cast<int>(std::floor(position.x / spacing_)), static_cast<int>(std::floor(position.y / spacing_))};
}

std::uint32_t CrowdSeparation::BucketOf(glm::ivec2 cell) const {
    // Two large primes spread neighbouring cells over the table.
    const std::uint32_t h = static_cast<std::uint32_t>(cell.x) * 73856093u ^ static_cast<std::uint32_t>(cell.y) * 19349663u;
    return h & (buckets_ - 1);
}

void CrowdSeparation::Sort() {
    // A counting sort: each bucket's count, summed up to where it ends, then
    // members placed from each end down, which leaves every entry at its
    // bucket's start and the members of a bucket in the order they were added.
    const std::size_t count = positions_.size();
    // At least four buckets a member, so that cells far apart seldom share
    // one and a bigger crowd does not cost more per member.
    buckets_ = std::max(buckets_, std::bit_ceil(static_cast<std::uint32_t>(4 * count)));
    bucketStart_.resize(buckets_ + 1);
    bucketOf_.resize(count);
    byBucket_.resize(count);
    std::fill(bucketStart_.begin(), bucketStart_.end(), 0u);
    for (std::size_t i = 0; i < count; ++i) {
        bucketOf_[i] = BucketOf(CellOf(start_[i]));
        ++bucketStart_[bucketOf_[i]];
    }
    for (std::uint32_t k = 1; k <= buckets_; ++k) bucketStart_[k] += bucketStart_[k - 1];
    for (std::size_t i = count; i-- > 0;) byBucket_[--bucketStart_[bucketOf_[i]]] = static_cast<std::uint32_t>(i);
}

void CrowdSeparation::Push(std::size_t a, std::size_t b) {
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

void CrowdSeparation::FindPairs() {
    pairs_.clear();
    const std::size_t count = start_.size();
    for (std::size_t a = 0; a < count; ++a) {
        const glm::ivec2 cell = CellOf(start_[a]);
        // The 3 x 3 cells around; each pair is met from its lower index only.
        // A bucket shared by two of those cells (a hash collision) is read once.
        std::uint32_t seen[9];
        int seenCount = 0;
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const std::uint32_t bucket = BucketOf(cell + glm::ivec2(dx, dz));
                bool repeat = false;
                for (int s = 0; s < seenCount; ++s) repeat = repeat || seen[s] == bucket;
                if (repeat) continue;
                seen[seenCount++] = bucket;
                for (std::uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
                    const std::uint32_t b = byBucket_[k];
                    if (b > a && (movable_[a] || movable_[b])) pairs_.push_back({static_cast<std::uint32_t>(a), b});
                }
            }
        }
    }
}

const std::vector<glm::vec2>& CrowdSeparation::Solve() {
    start_ = positions_;
    Sort();
    // Members are found by where they stood when the frame began; a push
    // is a fraction of a spacing, so the neighbours do not change meanwhile,
    // and every sweep goes through the same pairs in the same order.
    FindPairs();
    for (int sweep = 0; sweep < kSweeps; ++sweep)
        for (const Pair& pair : pairs_) Push(pair.a, pair.b);
    pushes_.resize(positions_.size());
    for (std::size_t i = 0; i < positions_.size(); ++i) pushes_[i] = positions_[i] - start_[i];
    positions_.clear();
    movable_.clear();
    return pushes_;
}
