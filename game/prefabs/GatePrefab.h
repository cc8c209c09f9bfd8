#pragma once

#include "engine/core/Prefab.h"

// The glass gate behind the boss: a wall of glass panes, each a kinematic
// body on the Fragment layer until the boss breaks through, and a trigger
// over the whole wall that meets the thrown boss.
class GatePrefab {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 3;
    static constexpr float kPaneSize = 2.0f;

    static const rt::Prefab& Template();
};
