#pragma once
#include "engine/core/Transform.h"

class Castle;

// The castle of the crowd battle, built once into the game scene and moved
// to each castle level's castle point. Its origin is the middle of the
// courtyard; it faces the road (-z). Three models share one front wall with
// a gate 4 m before the origin and a ramp up to the wall's top on the left,
// where the player's flag stands; the enemy's flag and the defender (a
// pooled crowd member the battle stands there) on the right. The stone takes
// one of four bright materials.
class CastlePrefab {
public:
    static constexpr float kWallHeight = 8.0f;
    static constexpr float kFrontZ = -4.0f;

    static Castle* Build(rt::Transform* parent);
};
