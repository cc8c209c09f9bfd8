#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/levels/LevelDocument.h"

class Item;
class ItemKey;

// The pickups: the spinning gold coin, the jump pad, the speed item and the
// level's key. Each is a trigger tagged "Item" on the Item layer; what shows
// floats above the road, the root stands on it.
class ItemPrefabs {
public:
    static const rt::Prefab& Coin();
    static const rt::Prefab& Jump();
    static const rt::Prefab& SpeedUp();
    static const rt::Prefab& Key();

    // A pickup of a level file under `parent`, at its local position.
    static Item* Build(const LevelItem& item, rt::Transform* parent);
    static ItemKey* BuildKey(const glm::vec3& position, rt::Transform* parent);
};
