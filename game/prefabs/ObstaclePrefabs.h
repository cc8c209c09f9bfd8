#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/levels/LevelDocument.h"

#include <string_view>

class Obstacle;

// The 24 obstacle templates "O1".."O24" in the red-and-white hazard look,
// each built on the class its kind names (LevelDocument::ObstacleKinds).
// The fixed parts' triggers belong to the obstacle itself; the parts of a
// mechanism or saw that kill (glove, blade, maces, thorns, flaps) carry a
// StaticObstacle of their own, which is the nearest obstacle above them.
class ObstaclePrefabs {
public:
    // The template of a kind with its usual tuning; null for an unknown kind.
    static const rt::Prefab* Template(std::string_view kind);
    // An obstacle of a level file under `parent`: its kind, local pose, side
    // and tuning. Null (nothing built) for an unknown kind.
    static Obstacle* Build(const LevelObstacle& obstacle, rt::Transform* parent);
};
