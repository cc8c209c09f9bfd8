/*
 * Holds what obstacles share: showing and hiding, the smash by a member that cannot die, and the
 * kill-or-smash choice. The base AffectPlayer kills nobody; KillOrSmash adds that for the kinds
 * that call it.
 */
#include "game/runner/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "game/runner/PlayerEntity.h"
#include "game/services/AudioManager.h"

void Obstacle::OnShow() {
    for (const rt::Ref<rt::Collider>& collider : colliderArray)
        if (collider) collider->SetIsTrigger(true);
}

void Obstacle::OnSpawn() {
    gameObject().SetActive(true);
    OnShow();
}

void Obstacle::OnDespawn() {
    gameObject().SetActive(false);
    OnHide();
}

bool Obstacle::AffectPlayer(PlayerEntity* player) {
    // A member that can die passes without effect here; one that cannot goes on to smash the
    // obstacle.
    if (!player || player->CanDead()) return false;
    rt::Haptics::Play(rt::HapticKind::Warning);
    PlayerEntity::SpawnEffect(PoolType::FX_20, player->transform().position() + glm::vec3(0.0f, kSmashEffectHeight, 0.0f),
                              glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, 2.0f);
    AudioManager::Instance()->PlayOnceShot(AudioType::SFX_BREAK);
    OnDespawn();
    return false;
}

bool Obstacle::KillOrSmash(PlayerEntity* player) {
    if (player && player->CanDead()) {
        player->OnDead();
        return true;
    }
    // The qualified call skips virtual dispatch, so an override that itself calls KillOrSmash is
    // not entered again.
    return Obstacle::AffectPlayer(player);
}

void Obstacle::SetColliders(bool isActive) {
    for (const rt::Ref<rt::Collider>& collider : colliderArray)
        if (collider) collider->SetEnabled(isActive);
}

void Obstacle::SetLocation(ObstacleLocation location) {
    if (!cachedLocationTransform) return;
    // A scale of -1 on x mirrors the obstacle for the left side; None and Mid leave the scale as
    // it was.
    if (location == ObstacleLocation::Left) cachedLocationTransform->SetLocalScale(glm::vec3(-1.0f, 1.0f, 1.0f));
    else if (location == ObstacleLocation::Right) cachedLocationTransform->SetLocalScale(glm::vec3(1.0f));
}
