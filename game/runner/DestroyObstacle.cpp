/*
 * Breaks at a member's touch, killing one that can die and otherwise leaving the smash to
 * Obstacle.
 */
#include "game/runner/DestroyObstacle.h"

#include "game/runner/PlayerEntity.h"

bool DestroyObstacle::AffectPlayer(PlayerEntity* player) {
    if (player && player->CanDead()) {
        OnDespawn();
        player->OnDead();
        return true;
    }
    return Obstacle::AffectPlayer(player);
}
