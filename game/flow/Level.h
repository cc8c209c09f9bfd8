#pragma once

#include "engine/core/Object.h"
#include "game/foundation/PoolElement.h"

#include <string>

class ItemKey;
class MapEntity;
class MapObstacle;
class Road;

// The root of a level template: the road, its neutral runners, its
// obstacles and the optional key.
class Level final : public PoolElement {
public:
    std::string levelName;
    bool isBonusLevel = false;
    // The castle's row of the castle enemy table; empty on every level that
    // ends in the boss fight or at an end line.
    std::string castleKey;
    rt::Ref<MapEntity> mapEntity;
    rt::Ref<MapObstacle> mapObstacle;
    rt::Ref<Road> road;
    int entityTotal = 0;
    rt::Ref<ItemKey> key;

    Level() { SkipPerFrameHooks(); }

    bool IsCastleLevel() const { return !castleKey.empty(); }

    // The gate goes up and the runner markers are counted.
    void OnSpawned() override;
    void OnDespawned() override {}

    // The level's neutral runners (joined or not) go back to the pool.
    void Clear();
    // The run is over: the lane marking and every obstacle go.
    void OnPassedTheLine();
    void HideGate();
    // The gate stays as it is: it is only ever taken down.
    void ShowGate() {}
};
