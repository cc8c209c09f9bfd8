#include "game/runner/BombObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/runner/PlayerEntity.h"
#include "game/services/AudioManager.h"

void BombObstacle::OnDespawn() {
    // A bomb that has gone off already stays quiet when the road is cleared.
    if (gameObject().activeSelf()) {
        rt::Log::Error("Bomb");
        AudioManager::Instance()->PlayOnceShot(AudioType::SFX_BOOM);
        PlayerEntity::SpawnEffect(PoolType::FX_15, transform().position() + glm::vec3(0.0f, kBlastHeight, 0.0f),
                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, kBlastSeconds);
    }
    DestroyObstacle::OnDespawn();
}
