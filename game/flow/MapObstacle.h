#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

class Obstacle;

// The obstacles of a level, in authored order (entries may be empty).
class MapObstacle final : public rt::Component {
public:
    // How far into its loop each further rotating obstacle starts, so that
    // neighbours never swing in step.
    static constexpr float kRotatePhaseStep = 0.5f;

    std::vector<rt::Ref<Obstacle>> cachedObstacleList;

    MapObstacle() { SkipPerFrameHooks(); }

    // Shows every obstacle; rotating ones get phases 0, 0.5, 1.0, ... in list order.
    void OnSpawn();
    void OnDespawn();
};
