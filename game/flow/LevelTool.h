#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

#include <vector>

class MapEntity;

// Authoring aid for level templates, never used while the game runs: lays
// road segments and turns hand-placed runners into markers. Its objects are
// made and destroyed directly, without the pool.
class LevelTool final : public rt::Component {
public:
    static constexpr float kBrickLength = 45.9f;
    // The boss area sits this far past the start of the last segment.
    static constexpr float kBossAreaOffset = 56.0f;

    const rt::Prefab* brick1 = nullptr;
    const rt::Prefab* brick2 = nullptr;
    rt::Ref<rt::GameObject> bossArea;
    rt::Ref<rt::Transform> lane;
    rt::Ref<MapEntity> mapEntity;
    const rt::Prefab* entityTempTemplate = nullptr;
    std::vector<rt::Ref<rt::GameObject>> brickList;

    LevelTool() { SkipPerFrameHooks(); }

    // `amount` segments, alternating the two kinds, the first one segment behind the origin.
    void GenerateBricks(int amount);
    void Clear();
    void ReplaceEntity();
};
