#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <array>
#include <vector>

class LevelNode;

// A row of level nodes: the block of five levels that ends in the next boss.
class LevelIndicator final : public rt::Component {
public:
    int maxCount = 5;
    rt::Ref<rt::Transform> container;
    std::vector<rt::Ref<LevelNode>> nodesList;

    LevelIndicator() { SkipPerFrameHooks(); }

    // [L-4 .. L] with L the level rounded up to a multiple of five (0 gives 5).
    static std::array<int, 5> GetLevelArray(int level);
    void Release();
    // Releases the nodes and works out the block of the saved current level.
    std::array<int, 5> Reload();
};
