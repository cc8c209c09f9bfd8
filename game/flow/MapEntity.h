#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/foundation/EntityTemp.h"

#include <vector>

class PlayerEntity;

// The neutral runners of a level: grey crowd members standing at the
// level's markers until the player's crowd touches them.
class MapEntity final : public rt::Component {
public:
    std::vector<rt::Ref<EntityTemp>> entityTempTFList;
    // Every runner spawned for this level, including those that joined the crowd.
    std::vector<rt::Ref<PlayerEntity>> cachedPlayerEntityList;
    // Authoring only: members placed by hand, turned into markers by LevelTool.
    std::vector<rt::Ref<PlayerEntity>> tempPlayerEntityList;

    MapEntity() { SkipPerFrameHooks(); }

    // One grey runner per marker, facing the oncoming crowd.
    void OnSpawn();
    // The listed runners go back to the pool; the list is kept.
    void OnDespawn();
};
