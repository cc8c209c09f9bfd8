#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

// The bonus runway: the numbered cube ("x1.0"-style label above a white
// block whose trigger is tagged "Bonus") and the area that lays a row of them out.
class BonusPrefabs {
public:
    static constexpr int kCubeAmount = 20;

    static const rt::Prefab& Cube();
    // A BonusArea of kCubeAmount cubes with its container and end wall, hidden, under `parent`.
    static rt::GameObject* BuildArea(rt::Transform* parent);
};
