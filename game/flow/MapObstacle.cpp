/*
 * Spawns and despawns a level's obstacles as a group and spreads the starting phases of the
 * rotating ones.
 */
#include "game/flow/MapObstacle.h"

#include "game/runner/RotateOstacle.h"

void MapObstacle::OnSpawn() {
    float phase = 0.0f;
    for (const rt::Ref<Obstacle>& obstacle : cachedObstacleList) {
        if (!obstacle) continue;
        obstacle->OnSpawn();
        if (auto* rotating = dynamic_cast<RotateOstacle*>(obstacle.get())) {
            rotating->SetPosition(phase);
            // Other obstacles do not advance the phase: for rotating, plain, rotating the phases
            // are 0 and 0.5.
            phase += kRotatePhaseStep;
        }
    }
}

void MapObstacle::OnDespawn() {
    for (const rt::Ref<Obstacle>& obstacle : cachedObstacleList)
        if (obstacle) obstacle->OnDespawn();
}
