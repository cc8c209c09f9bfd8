/*
 * Gives each cube its multiplier and, when the boss passes through, colours it and makes its value
 * the coin factor. Initiate has to run on every reuse, since cubes come from a pool and keep their
 * old state.
 */
#include "game/runner/BonusCube.h"

#include "engine/core/GameObject.h"
#include "game/fight/BossCollisionController.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"  // GameManager.h reads Ref<MapController> inline
#include "game/foundation/FrameworkUtility.h"
#include "game/runner/Player.h"  // and Ref<Player>
#include "game/runner/PlayerEntity.h"
#include "game/services/AudioManager.h"

#include <fmt/format.h>

void BonusCube::Initiate(float order, int cubeAmount, int fromValue) {
    (void)cubeAmount;
    isColored = false;
    if (cube) cube->SetLocalScale(size);
    // With a step of 0.1, order 3 and fromValue 1 give 1.3.
    value = stepValue * order + static_cast<float>(fromValue);
    if (tmpValue) tmpValue->SetText(fmt::format("{:.1f}", value));
    FrameworkUtility::SetColor(cubeRenderer.get(), kWhite);
}

void BonusCube::TriggerEntered(rt::Component& other) {
    const auto* boss = other.gameObject().GetComponent<BossCollisionController>();
    // isColored lets a cube count once per row, however often the boss touches it.
    if (!boss || !boss->coll || !boss->coll->enabled() || isColored) return;
    FrameworkUtility::LerpColor(this, cubeRenderer.get(), kWhite, kGreen, kColorSeconds);
    isColored = true;
    // Every newly touched cube overwrites the factor, so the last one reached decides it, even if
    // the boss is still in the air.
    GameManager::Instance()->coinFactor = value;
    if (boss->isOnGrounded) {
        AudioManager::Instance()->PlayOnceShot(AudioType::SFX_CONFETTI);
        PlayerEntity::SpawnEffect(PoolType::FX_16, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                  nullptr, kConfettiSeconds);
    }
}
