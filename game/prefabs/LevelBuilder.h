#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/levels/LevelDocument.h"

// Turns a level file into the Level hierarchy it describes: the road with
// its surface, lane marking, fences, gate and the points of the boss area;
// the neutral-runner markers; the obstacles; the pickups and the key.
class LevelBuilder {
public:
    static constexpr float kDashLength = 3.0f;
    static constexpr float kDashPeriod = 6.0f;
    static constexpr float kStageHeight = 1.5f;

    // Logs (and skips) an obstacle of an unknown kind, naming the level.
    static rt::GameObject* Build(const LevelDocument& document, rt::Transform* parent);
};
