#pragma once

#include "game/runner/Obstacle.h"

// A fixed block, wall, spike bed or pillar: it kills whoever can die.
class StaticObstacle : public Obstacle {
public:
    bool AffectPlayer(PlayerEntity* player) override { return KillOrSmash(player); }
};
