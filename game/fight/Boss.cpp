/*
 * Runs the boss through a fight by passing animation hashes to whichever model is active. SetModel
 * copies one model's references into the shared active set, and the other methods work on that set
 * alone, so it has to come before they can move or throw anything. Reset returns the boss to a
 * fresh idle state.
 */
#include "game/fight/Boss.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/RenderAssets.h"
#include "game/runner/AnimationKeyHash.h"
#include "game/services/AudioManager.h"

void Boss::SetModel(int index) {
    const bool first = index == 0;
    if (model1) model1->SetActive(first);
    if (model2) model2->SetActive(!first);
    currentModel = first ? model1 : model2;
    bossCollisionTF = first ? bossCollisionTF1 : bossCollisionTF2;
    ragdoll = first ? ragdoll1 : ragdoll2;
    animatorHolder = first ? animatorHolder1 : animatorHolder2;
    root_TF = first ? root_TF1 : root_TF2;
    standingHeight = first ? standingHeight1 : standingHeight2;
    // Comes last because Reset works on the ragdoll and animator holder chosen just above.
    Reset();
}

void Boss::Reset() {
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (ragdoll) ragdoll->Deactivate();
    if (bossCollision) bossCollision->Reset();
    if (fakeShadow) fakeShadow->SetActive(true);
    RandomSkin();
    Idle();
    // One before the first entry, so the next Attack starts at index 0.
    attackIndex = -1;
}

void Boss::RandomSkin() {
    if (bossVisualDatasList.empty()) return;
    // The result is used directly as an index, which relies on the upper bound being excluded.
    const int pick = rt::Random::Range(0, static_cast<int>(bossVisualDatasList.size()));
    bossVisualData = bossVisualDatasList[static_cast<std::size_t>(pick)];
    rt::RenderAssets* assets = rt::RenderAssets::Current();
    if (assets && body_Mat < assets->materials.Count()) assets->materials.Edit(body_Mat).texture = bossVisualData.mainTex;
}

void Boss::PlayState(int hash) {
    currentKeyHash = hash;
    if (animatorHolder) animatorHolder->PlayAnimation(hash, 1.0f, false, 0.0f);
}

void Boss::Idle() { PlayState(AnimationKeyHash::IDLE_HASH); }
void Boss::Idle_Fight() { PlayState(AnimationKeyHash::IDLE_FIGHT_HASH); }
void Boss::AttackSpecial() { PlayState(AnimationKeyHash::ATTACK_SPECIAL_HASH); }
void Boss::Celebrate() { PlayState(AnimationKeyHash::CELEBRATE_HASH); }

void Boss::Attack() {
    if (attackKeys.empty()) return;
    // Wraps to the start after the last key: with three keys the index runs -1, 0, 1, 2, 0.
    attackIndex = attackIndex + 1 >= static_cast<int>(attackKeys.size()) ? 0 : attackIndex + 1;
    PlayState(rt::Animator::StringToHash(attackKeys[static_cast<std::size_t>(attackIndex)]));
    AudioManager::Instance()->PlayOnceShot(AudioType::WHOOSH);
}

void Boss::StopAttack() {
    // Bypasses PlayState, so currentKeyHash keeps the last state played through it.
    if (animatorHolder) animatorHolder->PlayAnimation(AnimationKeyHash::IDLE_HASH, 1.0f, false, 0.0f);
}

void Boss::Force(const glm::vec3& force) {
    // The shadow goes at once, while the ragdoll waits its own delay before the throw.
    if (fakeShadow) fakeShadow->SetActive(false);
    if (ragdoll) ragdoll->Force(force);
}

void Boss::Disable() {
    if (bossCollision) bossCollision->Disable();
}

void Boss::PhysicsStep() {
    if (bossCollision && bossCollisionTF) bossCollision->transform().SetPosition(bossCollisionTF->position());
}
