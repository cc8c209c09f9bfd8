/*
 * Sets up a spawned level and later takes its parts down, skipping whichever part is unset.
 */
#include "game/flow/Level.h"

#include "game/flow/MapEntity.h"
#include "game/flow/MapObstacle.h"
#include "game/flow/Road.h"

void Level::OnSpawned() {
    if (road && !IsCastleLevel()) road->SpawnGate();
    // Taken once per spawn: later changes to the list leave the total as it was.
    entityTotal = mapEntity ? static_cast<int>(mapEntity->entityTempTFList.size()) : 0;
}

void Level::Clear() {
    if (mapEntity) mapEntity->OnDespawn();
}

void Level::OnPassedTheLine() {
    if (road) road->SetLane(false);
    if (mapObstacle) mapObstacle->OnDespawn();
}

void Level::HideGate() {
    if (road) road->DespawnGate();
}
