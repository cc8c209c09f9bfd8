#pragma once

#include "game/runner/Obstacle.h"

// A pane, barrel or brick wall that breaks on its first contact: it takes
// the member with it if the member can die, and is used up either way.
class DestroyObstacle : public Obstacle {
public:
    bool AffectPlayer(PlayerEntity* player) override;
};
