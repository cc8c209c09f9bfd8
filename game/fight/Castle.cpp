#include "game/fight/Castle.h"

#include "engine/render/WorldText.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/runner/AnimationKeyHash.h"
#include "game/runner/CharacterAnimation.h"
#include "game/runner/PlayerEntity.h"

namespace {

// Falls back to 0 when there is no level data. The endings call it when their delay runs out, not
// when the delay is set up.
int CurrentLevelId() {
    const DataLevel* dataLevel = DataManager::Instance()->GetData<DataLevel>();
    return dataLevel ? dataLevel->CurrentLevelId() : 0;
}

}  // namespace

void Castle::Initiate() {
    RandomCastle();
    HideFlagPlayer();
    HideFlagEnemy();
    SetFirework1(false);
    SetFirework2(false);
    if (resultLabel) resultLabel->gameObject().SetActive(false);
    if (!enemy) return;
    enemy->Idle();
    enemy->ChangeAnimatorSet(AccessoryType::SET_0);
    if (enemyFlagTransform) {
        enemy->transform().SetLocalPosition(enemyFlagTransform->localPosition());
        enemy->transform().SetLocalRotation(enemyFlagTransform->localRotation());
    }
    enemy->gameObject().SetActive(true);
}

void Castle::RandomCastle() {
    // Every model is switched off first, so a repeated call does not leave the previous pick
    // showing beside the new one.
    for (const auto& model : castleList)
        if (model) model->SetActive(false);
    if (!castleList.empty()) {
        cachedCastle = FrameworkUtility::PickRandom(castleList);
        if (cachedCastle) cachedCastle->SetActive(true);
    }
    if (castleMaterialList.empty()) return;
    cachedMaterial = FrameworkUtility::PickRandom(castleMaterialList);
    for (const auto& renderer : castleRendererList)
        if (renderer) renderer->SetMaterial(cachedMaterial);
}

void Castle::ShowCastle() { gameObject().SetActive(true); }
void Castle::HideCastle() { gameObject().SetActive(false); }

void Castle::ShowFlag(rt::Transform* flag) {
    if (!flag) return;
    // Stops a raise still in progress, which would otherwise go on moving the flag alongside the
    // new one.
    rt::Tweens::Kill(flag);
    flag->SetLocalPosition(glm::vec3(0.0f));
    rt::Tween::LocalMoveY(flag, kFlagHeight, kFlagRaiseTime);
}

void Castle::ShowFlagPlayer() { ShowFlag(flagPlayer.get()); }
void Castle::ShowFlagEnemy() { ShowFlag(flagEnemy.get()); }

void Castle::HideFlagPlayer() {
    if (flagPlayer) flagPlayer->SetLocalPosition(glm::vec3(0.0f));
}

void Castle::HideFlagEnemy() {
    if (flagEnemy) flagEnemy->SetLocalPosition(glm::vec3(0.0f));
}

void Castle::SetFirework1(bool value) {
    if (effectFirework1) effectFirework1->SetActive(value);
}

void Castle::SetFirework2(bool value) {
    if (effectFirework2) effectFirework2->SetActive(value);
}

void Castle::SetEnemySkin(const NewSkinAssetData* enemySkin) {
    if (enemy) enemy->ChangeSkin(enemySkin);
}

std::span<const glm::vec3> Castle::GetPlayerPath() {
    playerPoints_.clear();
    // Starting from where the winner stands avoids a jump to the first waypoint. With two
    // waypoints set the path has three points.
    if (player) playerPoints_.push_back(player->transform().position());
    for (const auto& point : waypointPlayer)
        if (point) playerPoints_.push_back(point->position());
    return playerPoints_;
}

std::span<const glm::vec3> Castle::GetEnemyPath(const glm::vec3& enemyPosition) {
    enemyPoints_.clear();
    for (const auto& point : waypointEnemy)
        if (point) enemyPoints_.push_back(point->position());
    // Added unconditionally, so the route has at least this one point even when no waypoint is
    // set.
    enemyPoints_.push_back(enemyPosition);
    return enemyPoints_;
}

void Castle::ShowResult(const char* text, const glm::vec4& color) {
    rt::WorldText* label = resultLabel.get();
    if (!label) return;
    label->SetText(text);
    label->SetColor(color);
    label->gameObject().SetActive(true);
    // It bursts out over the gate and settles.
    rt::Tweens::Kill(label);
    label->SetSize(0.2f * kResultSize);
    const rt::Ref<rt::WorldText> ref = label;
    rt::Tween::To([ref] { return ref ? ref->size() : 0.0f; },
                  [ref](const float& v) {
                      if (ref) ref->SetSize(v);
                  },
                  kResultSize, 0.45f)
        .SetEase(rt::Ease::OutBack)
        .SetRealTime()
        .SetTarget(label);
}

// --- The win: up to the flag, fireworks, the defender falls.

void Castle::OnFightWin(PlayerEntity* winner) {
    player = winner;
    if (!player) return;
    ShowResult(kWinText, kWinColor);
    if (player->characterAnimation)
        player->characterAnimation->ChangeAnimation(AnimationKeyHash::RUN_HASH, 1.0f, false, 0.0f);
    const rt::Ref<Castle> self = this;
    rt::Tween::Path(&player->transform(), GetPlayerPath(), player->MoveSpeed() * kClimbSpeedFactor, true)
        .SetSpeedBased()
        .SetEase(rt::Ease::Linear)
        .OnComplete([self] {
            if (self) self->OnWinnerClimbed();
        });
}

void Castle::OnWinnerClimbed() {
    if (!player) return;
    player->ChangeAnimation(AnimationKeyHash::IDLE_HASH);
    rt::Transform& winner = player->transform();
    if (playerFlagTransform) winner.SetLocalRotation(playerFlagTransform->localRotation());
    const glm::vec3 to = playerFlagTransform ? playerFlagTransform->position() : winner.position();
    const rt::Ref<Castle> self = this;
    rt::Tween::Move(&winner, to, kToFlagTime).OnComplete([self] {
        if (self) self->OnWinnerAtFlag();
    });
}

void Castle::OnWinnerAtFlag() {
    ShowFlagPlayer();
    SetFirework1(true);
    rt::Tweens::DelayedCall(this, 0.5f, rt::Clock::Real, [this] { SetFirework2(true); });
    if (player) player->Celebrate();
    if (!enemy) {
        OnDefenderLanded();
        return;
    }
    const glm::vec3 jumpTo = enemyJumpTransform ? enemyJumpTransform->localPosition() : enemy->transform().localPosition();
    const rt::Ref<Castle> self = this;
    enemy->JumpToTarget(jumpTo, [self] {
        if (self) self->OnDefenderLanded();
    });
}

void Castle::OnDefenderLanded() {
    if (enemy) enemy->SimulateDead();
    rt::Tweens::DelayedCall(kWinDelay, rt::Clock::Real, [] { GameManager::Instance()->WinLevel(CurrentLevelId()); });
}

// --- The loss: the defender raises the enemy flag.

void Castle::OnFightLose() {
    ShowResult(kLoseText, kLoseColor);
    const rt::Ref<Castle> self = this;
    auto raise = [self] {
        if (!self) return;
        self->ShowFlagEnemy();
        if (self->enemy) self->enemy->Celebrate();
        rt::Tweens::DelayedCall(kLoseDelay, rt::Clock::Real,
                                [] { GameManager::Instance()->LoseLevel(CurrentLevelId(), false); });
    };
    if (!enemy || !enemyFlagTransform) {
        raise();
        return;
    }
    rt::Transform& defender = enemy->transform();
    defender.SetLocalRotation(enemyFlagTransform->localRotation());
    rt::Tween::LocalMove(&defender, enemyFlagTransform->localPosition(), 0.0f).OnComplete(raise);
}
