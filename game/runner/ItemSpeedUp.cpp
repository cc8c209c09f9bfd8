#include "game/runner/ItemSpeedUp.h"

#include "game/runner/PlayerEntity.h"

void ItemSpeedUp::AffectPlayer(PlayerEntity* player) {
    // Hidden first, so no second member can take it.
    OnHide();
    PlayerEntity::SpawnEffect(PoolType::FX_14_1, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr,
                              2.0f);
    if (player) player->SpeedUp();
}
