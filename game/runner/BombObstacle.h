#pragma once

#include "game/runner/DestroyObstacle.h"

// A bomb: used up by its first contact like any breakable, and it explodes
// whenever it leaves the road.
class BombObstacle final : public DestroyObstacle {
public:
    static constexpr float kBlastHeight = 1.5f;
    static constexpr float kBlastSeconds = 1.0f;

    void OnDespawn() override;
};
