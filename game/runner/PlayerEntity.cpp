/*
 * Runs one runner's life on the road: it comes out of a pool grey and free, joins the crowd on
 * contact with a controlled member, runs, jumps, fights or merges, and goes back to the pool.
 * Trigger contacts drive the joining, the obstacles, the items and the finish, while running sets
 * the rigidbody's velocity and jumps are tweens on the transform. Objects are reused, so state is
 * reset at both ends of a life, and several delayed calls compare the activation epoch before they
 * act. Joining sets the link to the crowd, which the skin, speed-up and death code then read.
 */
#include "game/runner/PlayerEntity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/data/AccessoryAsset.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/NewSkinAsset.h"
#include "game/fight/CharacterFight.h"
#include "game/flow/GameManager.h"
#include "game/flow/NewInputManager.h"
#include "game/foundation/FrameworkUtility.h"
#include "engine/physics/Physics.h"
#include "game/foundation/Layers.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/Tags.h"
#include "game/character/HatPrefabs.h"
#include "game/runner/AnimationEvent.h"
#include "game/runner/AnimationKeyHash.h"
#include "game/runner/CharacterAnimation.h"
#include "game/runner/CharacterOutfit.h"
#include "game/runner/Item.h"
#include "game/runner/Obstacle.h"
#include "game/runner/Player.h"
#include "game/services/ColoredParticleSystem.h"
#include "game/services/EffectInHierarchy.h"
#include "game/services/AudioManager.h"
#include <algorithm>

namespace {
// The constructor takes w first, so this is no rotation.
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

void PlaySound(AudioType type) { AudioManager::Instance()->PlayOnceShot(type); }

int CurrentLevelId() {
    const DataLevel* dataLevel = DataManager::Instance()->GetData<DataLevel>();
    return dataLevel ? dataLevel->CurrentLevelId() : 0;
}

// A pooled coloured effect takes the colour given.
void Tint(rt::Transform* effect, const glm::vec4& color) {
    // A null effect or one without the coloured component is left as it is, so callers can pass on
    // a failed spawn unchecked.
    if (effect)
        if (auto* colored = effect->gameObject().GetComponent<ColoredParticleSystem>()) colored->SetColor(color);
}

// Effects face across the road, as the attack and burst effects were made.
glm::quat EffectRotation() { return rt::rotation::FromEuler({0.0f, 90.0f, 0.0f}); }
// A blow at the castle: at the fist of a figure of ordinary size, in front of it.
constexpr glm::vec3 kCastleSparkOffset{0.0f, 1.2f, 0.8f};
constexpr float kCastleSparkScale = 0.35f;
}  // namespace

// Returns null when the pool gives nothing, so a caller that scales or moves the effect has to
// check first. The effect takes itself back after `lifetime` seconds.
rt::Transform* PlayerEntity::SpawnEffect(PoolType type, const glm::vec3& position, const glm::quat& rotation,
                                         rt::Transform* parent, float lifetime) {
    rt::Transform* effect = PoolManager::Instance()->SpawnObject(type, position, rotation, parent);
    if (!effect) return nullptr;
    if (auto* element = effect->gameObject().GetComponent<PoolElement>()) {
        element->DespawnSelf(lifetime);
    } else {
        // An effect may go back early and be handed out again before this timer ends. The epoch
        // then differs from the one noted here, and the old timer leaves the new use alone.
        const unsigned life = effect->gameObject().activationEpoch();
        rt::Tweens::DelayedCall(effect, lifetime, rt::Clock::Real, [effect, life] {
            if (effect->gameObject().activationEpoch() == life) PoolManager::Instance()->DespawnObject(effect);
        });
    }
    return effect;
}

Player* PlayerEntity::PlayerControl() const { return playerControl.get(); }

void PlayerEntity::SetPlayerControl(Player* value) { playerControl = value; }

// A free runner keeps its sensor on and stays in group 0; a controlled one turns the sensor off
// and moves to the crowd's group. TakeTouchingRunners and the contact code rely on this flag to
// take a runner only once.
void PlayerEntity::SetIsControl(bool value) {
    isControl = value;
    if (playerToPlayerCol) playerToPlayerCol->SetEnabled(!value);
    if (cachedRigidbody) cachedRigidbody->SetCollisionGroup(value ? kCrowdCollisionGroup : 0);
}

// What spawn and despawn both put back.
void PlayerEntity::ResetState() {
    // A delayed death still pending must not strike the object in its next life.
    StopDead();
    skinColor_.reset();
    SetOnScreen(true);
    rt::Tweens::Kill(cachedTransform.get());
    // A somersault cut short leaves the body tilted, so its tween is killed before the rotation is
    // put back; a live tween would turn it again.
    if (body_TF) {
        rt::Tweens::Kill(body_TF.get());
        body_TF->SetLocalRotation(kIdentity);
    }
    ChangePhysicsLayer(Layers::Default.Get());
    targetMerge.reset();
    playerControl.reset();
    SetIsControl(false);
    isMerge = false;
    isImmortal = false;
    isFighting = false;
    isJumping = false;
    isSliding = false;
    // Whatever fight it was in is over: no attack chains on from it.
    if (characterFight) characterFight->OnFightComplete();
    if (FX_Shield) FX_Shield->SetActive(false);
    cachedRigidbody->SetIsKinematic(true);
    cachedRigidbody->SetVelocity(glm::vec3(0.0f));
    cachedRigidbody->SetAngularVelocity(glm::vec3(0.0f));
    // Merge turns off both collision detection and the collider, and a death turns off the
    // collider; a reused runner needs them back on.
    cachedRigidbody->SetDetectCollisions(true);
    cachedCollider->SetEnabled(true);
}

void PlayerEntity::OnSpawned() {
    if (characterOutfit) characterOutfit->DestroyHat();
    ResetState();
    ChangeAnimatorSet(AccessoryType::SET_0);
    SetGloves(false);
    const unsigned life = gameObject().activationEpoch();
    // Runners spawned together start idling at different moments within half a second. The epoch
    // check keeps a late call from reaching a runner that has since been pooled and reused.
    rt::Tweens::DelayedCall(this, rt::Random::Range(0.0f, 0.5f), rt::Clock::Real, [this, life] {
        if (gameObject().activationEpoch() == life) Idle();
    });
    OnAlive();
}

// The pop hangs under this member and would otherwise go into the pool with it. The parent test
// matters because the pop also times out by itself: by then it may be serving another runner, and
// only one still attached here may be taken back.
void PlayerEntity::ReturnPopEffect() {
    if (popEffect_ && popEffect_->parent() == cachedTransform.get()) PoolManager::Instance()->DespawnObject(popEffect_.get());
    popEffect_.reset();
}

// The tweens are killed in the reset before the pose is zeroed, since one still running would
// write over it. The pop goes first, while it can still be recognised as a child.
void PlayerEntity::OnDespawned() {
    ReturnPopEffect();
    ResetState();
    cachedTransform->SetLocalPosition(glm::vec3(0.0f));
    cachedTransform->SetLocalRotation(kIdentity);
    cachedTransform->SetLocalScale(glm::vec3(1.0f));
}

// --- control and state ------------------------------------------------------

void PlayerEntity::OnControl() {
    // Before the level has started the member becomes controlled and physical but is not put on
    // the crowd's list. After that AddEntity lists it and counts it towards the number Revive
    // brings back. AddEntity does not look for duplicates, so a member already listed must not
    // come through here again.
    SetIsControl(true);
    cachedRigidbody->SetIsKinematic(false);
    cachedRigidbody->SetVelocity(glm::vec3(0.0f));
    cachedRigidbody->SetAngularVelocity(glm::vec3(0.0f));
    GameManager* gameManager = GameManager::Instance();
    if (!gameManager->IsLevelStart()) return;
    playerControl = gameManager->GetPlayer();
    if (playerControl) playerControl->AddEntity(this);
}

// A free runner, a shielded member and any member of a crowd in speed-up cannot die. Without a
// crowd only the first two tests count.
bool PlayerEntity::CanDead() const {
    if (!isControl || isImmortal) return false;
    return !(playerControl && playerControl->IsSpeedUp());
}

// The isTrigger flag lets a runner react to contacts even while no level is running.
bool PlayerEntity::CanTrigger() const { return isTrigger || GameManager::Instance()->IsLevelStart(); }

// Sets no time limit: the shield stays until a SetImmortal timer or a reset ends it. The counter
// goes up each time, so that timers of earlier shields can tell they are out of date.
void PlayerEntity::Shield() {
    if (FX_Shield) FX_Shield->SetActive(true);
    isImmortal = true;
    ++shields_;
}

// Only the newest shield's timer may end the protection. Say a 3 second shield is given at 0 s as
// number 1 and another at 2 s as number 2: the timer at 3 s finds 2 instead of 1 and does nothing,
// and the one at 5 s switches the shield off.
void PlayerEntity::SetImmortal(float duration) {
    Shield();
    const unsigned life = gameObject().activationEpoch();
    const unsigned shield = shields_;
    rt::Tweens::DelayedCall(this, duration, rt::Clock::Real, [this, life, shield] {
        // A later shield outlasts this one.
        if (gameObject().activationEpoch() != life || shields_ != shield) return;
        if (FX_Shield) FX_Shield->SetActive(false);
        isImmortal = false;
    });
}

void PlayerEntity::ChangePhysicsLayer(int layer) {
    if (physicsCol) physicsCol->gameObject().SetLayer(layer);
}

void PlayerEntity::Pause() {
    // The velocity has to be saved before it is zeroed. A second Pause without UnPause between
    // them would save the stopped body's velocity and lose the real one.
    cachedVelocity = cachedRigidbody->velocity();
    cachedRigidbody->SetVelocity(glm::vec3(0.0f));
    cachedRigidbody->SetIsKinematic(true);
}

void PlayerEntity::UnPause() {
    cachedRigidbody->SetIsKinematic(false);
    cachedRigidbody->SetVelocity(cachedVelocity);
}

void PlayerEntity::SpeedUp() {
    // One member's boost speeds up the whole crowd; a runner without a crowd does nothing.
    if (playerControl) playerControl->OnSpeedUpStart();
}

// --- movement ---------------------------------------------------------------

void PlayerEntity::PlayRun() {
    if (characterAnimation)
        characterAnimation->ChangeAnimation(AnimationKeyHash::RUN_HASH, 1.0f, false, rt::Random::Range(0.0f, 0.1f));
    // The dust trails run with the legs; Idle and Celebrate stop them.
    trailsWanted_ = true;
    // Shown only if the member is also on screen; the wish is kept, so the dust starts by itself
    // when the member comes into view.
    ShowTrails();
}

// Called for each frame of a drag. A fighter is pushed by a force at half its speed, while a
// runner has its velocity blended towards the wanted one. Either way the body stops being
// kinematic, which also lets the crowd's separation push it.
void PlayerEntity::Move(const glm::vec3& moveVelocity) {
    cachedRigidbody->SetIsKinematic(false);
    const float s = moveSpeed;
    if (isFighting) {
        moveDirection = {moveVelocity.x * s * 0.5f, 0.0f, moveVelocity.z * s * 0.5f};
        PlayRun();
        cachedRigidbody->AddForce(moveDirection, rt::ForceMode::Acceleration);
        return;
    }
    // Only the forward part is scaled by moveSpeed; sideways speed follows the finger. In a
    // speed-up of 2, a drag of 0.5 arrives as (0.5, 0, 2), so steering stays the same and the run
    // doubles.
    moveDirection = {moveVelocity.x, 0.0f, moveVelocity.z * s};
    // The jump tween owns the position while in the air. The direction is still recorded, but the
    // velocity and the run clip wait for the landing.
    if (isJumping) return;
    PlayRun();
    const glm::vec3 current = cachedRigidbody->velocity();
    // At 60 frames a second the blend is about 0.17, so a sixth of the difference is made up each
    // frame. The clamp keeps a frame longer than 0.1 s from overshooting the wanted velocity.
    const float blend = std::clamp(rt::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
    cachedRigidbody->SetVelocity(current + (moveDirection - current) * blend);
}

// Sets the velocity at once, without Move's blend and without its fighting branch.
void PlayerEntity::Move2(const glm::vec3& moveVelocity) {
    cachedRigidbody->SetIsKinematic(false);
    moveDirection = {moveVelocity.x, 0.0f, moveVelocity.z * moveSpeed};
    if (isJumping) return;
    PlayRun();
    cachedRigidbody->SetVelocity(moveDirection);
}

void PlayerEntity::Rotate(const glm::vec3& direction) {
    const glm::quat look = rt::rotation::LookRotation(direction);
    cachedTransform->SetRotation(glm::slerp(look, cachedTransform->rotation(), rt::Time::deltaTime()));
}

void PlayerEntity::StopTrails() {
    trailsWanted_ = false;
    ShowTrails();
}

// Dust nobody can see is not kicked up: emitting reads the member's pose, and
// a big crowd reaches far behind the camera.
void PlayerEntity::ShowTrails() {
    const bool on = trailsWanted_ && onScreen_;
    for (rt::ParticleSystem* trail : {FX_4_Move_Left.get(), FX_4_Move_Right.get()}) {
        if (!trail) continue;
        if (on) {
            trail->Play();
        } else {
            trail->Stop();
        }
    }
}

void PlayerEntity::SetOnScreen(bool onScreen) {
    // Done on every call, ahead of the early return: a change of outfit can swap the animator
    // while the visibility stays the same, and the new one has to be told too.
    if (characterAnimation && characterAnimation->currentAnimator)
        if (rt::Animator* animator = characterAnimation->currentAnimator->CachedAnimator())
            animator->SetPoseCulled(!onScreen);
    if (onScreen == onScreen_) return;
    onScreen_ = onScreen;
    ShowTrails();
    // Its renderers skip the frame too, so their matrices are not rebuilt.
    static std::vector<rt::MeshRenderer*> renderers;
    // The list is static to reuse its memory from call to call and is shared by all members, so
    // two calls must not overlap.
    renderers.clear();
    gameObject().GetComponentsInChildren(renderers, true);
    for (rt::MeshRenderer* renderer : renderers) renderer->SetVisible(onScreen);
}

void PlayerEntity::ShowShadow(bool shown) {
    if (fakeShadow) fakeShadow->SetActive(shown);
}

void PlayerEntity::Idle() {
    ShowShadow(true);
    // A kinematic member is not movable in the crowd's update: it still takes up room for the
    // others but is not pushed or gathered.
    cachedRigidbody->SetIsKinematic(true);
    cachedRigidbody->SetVelocity(glm::vec3(0.0f));
    // A member in the air keeps its jump clip or somersault when the finger is lifted.
    if (!isJumping) ChangeAnimation(AnimationKeyHash::IDLE_HASH);
    StopTrails();
}

void PlayerEntity::Celebrate() {
    ShowShadow(true);
    cachedRigidbody->SetIsKinematic(true);
    cachedRigidbody->SetVelocity(glm::vec3(0.0f));
    // Both values end on the same heading; only the way round differs, so the crowd does not turn
    // as one.
    const float yaw = rt::Random::Value() < 0.5f ? 180.0f : -180.0f;
    rt::Tween::LocalRotate(cachedTransform.get(), {0.0f, yaw, 0.0f}, 1.0f, rt::RotateMode::FastBeyond360);
    if (characterAnimation)
        characterAnimation->ChangeAnimation(AnimationKeyHash::CELEBRATE_HASH, 1.0f, true, rt::Random::Range(0.0f, 0.5f));
    StopTrails();
}

// A null target ends the fighting state, which brings Move back to its running branch. The fight
// component must be present here.
void PlayerEntity::Fight(rt::Transform* target) {
    isFighting = target != nullptr;
    characterFight->Chase(target);
}

void PlayerEntity::Attack(int value) {
    PlaySound(AudioType::WHOOSH);
    // Any value other than 2 or 3 plays the first attack.
    const int state = value == 2   ? AnimationKeyHash::ATTACK_2_HASH
                      : value == 3 ? AnimationKeyHash::ATTACK_SPECIAL_HASH
                                   : AnimationKeyHash::ATTACK_1_HASH;
    if (characterAnimation) characterAnimation->ChangeAnimation(state, 1.0f, true, 0.0f);
}

// Collisions go off first so that the runners can pass into one another. The member that is its
// own target stays where it is, as the one the others run to; each of the others goes back to the
// pool on arrival. With no target the member only plays the run clip.
void PlayerEntity::Merge(PlayerEntity* target) {
    isMerge = true;
    cachedRigidbody->SetDetectCollisions(false);
    cachedCollider->SetEnabled(false);
    targetMerge = target;
    if (target == this) return;
    ChangeAnimation(AnimationKeyHash::RUN_HASH);
    if (!target) return;
    FrameworkUtility::MoveToTarget(this, cachedTransform.get(), target->cachedTransform.get(),
                                   rt::Random::Range(0.5f, 1.0f), 0.0f, [this] {
                                       PlaySound(AudioType::SFX_COLLECT);
                                       rt::Haptics::Play(rt::HapticKind::LightImpact);
                                       if (characterOutfit) characterOutfit->DestroyHat();
                                       DespawnSelf();
                                   });
}

// --- airborne moves ---------------------------------------------------------

void PlayerEntity::Somersault() {
    // Turns the body below the root, so the jump's path and the member's heading are left alone. A
    // full 360 degrees ends in the pose it began with.
    if (body_TF)
        rt::Tween::LocalRotate(body_TF.get(), {360.0f, 0.0f, 0.0f}, 1.0f, rt::RotateMode::FastBeyond360)
            .SetEase(rt::Ease::Flash);
}

void PlayerEntity::JumpNormal() {
    TakeOff();
    // Clears whatever still moves or turns the root, so that the jump alone writes its position. A
    // somersault begun by TakeOff runs on the body and is not the target here.
    rt::Tweens::Kill(cachedTransform.get());
    const glm::vec3 position = cachedTransform->position();
    // With a jumpHeight of 2 the peak lies between 1.75 and 2.5, so members jumping together do
    // not rise as one.
    const float height = rt::Random::Range(jumpHeight - 0.25f, jumpHeight + 0.5f);
    rt::Tween::LocalJump(cachedTransform.get(), {position.x, 0.0f, position.z + jumpDistance}, height, 1, jumpDuration)
        .SetEase(rt::Ease::Flash)
        .OnComplete([this] { Land(); });
}

void PlayerEntity::TakeOff() {
    ShowShadow(false);
    rt::Haptics::Play(rt::HapticKind::LightImpact);
    // While this is set, Move leaves the velocity alone and the crowd's update neither pushes the
    // member nor holds it to the road. Land has to clear it.
    isJumping = true;
    PlaySound(AudioType::PLAYER_JUMP);
    // Three jumps in four play the jump clip, the rest turn a somersault.
    if (rt::Random::Value() < 0.75f) ChangeAnimation(AnimationKeyHash::JUMP_HASH);
    else Somersault();
}

void PlayerEntity::Land() {
    isJumping = false;
    ShowShadow(true);
    const glm::vec3 landed = cachedTransform->position();
    // Puts the height at exactly 0, so even a jump aimed at a higher target ends at road level.
    cachedTransform->SetPosition({landed.x, 0.0f, landed.z});
}

void PlayerEntity::JumpToTarget(const glm::vec3& target, std::function<void()> onJumpComplete) {
    TakeOff();
    const float height = rt::Random::Range(jumpHeight - 0.25f, jumpHeight + 0.5f);
    rt::Tween::LocalJump(cachedTransform.get(), target, height, 1, jumpDuration)
        .SetEase(rt::Ease::Flash)
        .OnComplete([this, onJumpComplete = std::move(onJumpComplete)] {
            // Landing comes before the callback, so the callback finds the member on the ground
            // and may start another jump without Land then clearing its flag.
            Land();
            if (onJumpComplete) onJumpComplete();
        });
}

// Unlike the jumps above, this neither sets isJumping nor calls Land, so the member stays at the
// target's own height. Seven leaps in ten are flips, 15 high instead of 12, and every leap takes
// one second.
void PlayerEntity::Leap(const glm::vec3& targetPos, std::function<void()> OnCompleted, bool withThunder) {
    ShowShadow(false);
    rt::Tweens::Kill(cachedTransform.get());
    if (withThunder) PlaySound(AudioType::WHOOSH);
    const bool flip = rt::Random::Value() < 0.7f;
    rt::Tween::Jump(cachedTransform.get(), targetPos, flip ? 15.0f : 12.0f, 1, 1.0f)
        .OnComplete([this, OnCompleted = std::move(OnCompleted)] {
            ShowShadow(true);
            if (OnCompleted) OnCompleted();
        });
    if (withThunder) {
        // Mid-leap: a short slow motion and a thunder clap, lower for the flip. The
        // slow motion and the clap come even if the leaper has gone meanwhile.
        const rt::Ref<PlayerEntity> self = this;
        // The call is tied to no object, and the leaper's position is read only when it fires, so
        // the clap appears where the leaper is at that moment.
        rt::Tweens::DelayedCall(flip ? 0.4f : 0.6f, rt::Clock::Real, [self, flip] {
            GameManager::Instance()->SetTimeScale(0.25f, 0.5f);
            if (self) {
                const glm::vec3 at = self->cachedTransform->position() + glm::vec3(0.0f, flip ? -1.0f : 2.0f, 0.0f);
                FrameworkUtility::RestartParticleSystem(EffectInHierarchy::Instance()->thunderPS.get(), at, kIdentity);
            }
            PlaySound(AudioType::SFX_THUNDER);
            rt::Haptics::Play(rt::HapticKind::HeavyImpact);
        });
    }
    if (flip) Somersault();
    else ChangeAnimation(AnimationKeyHash::JUMP_BOSS_HASH);
}

void PlayerEntity::Santo(const glm::vec3& targetPos, std::function<void()> OnCompleted) {
    Leap(targetPos, std::move(OnCompleted), true);
}

void PlayerEntity::Santo2(const glm::vec3& targetPos, std::function<void()> OnCompleted) {
    Leap(targetPos, std::move(OnCompleted), false);
}

void PlayerEntity::Slide() {
    isSliding = true;
    ChangeAnimation(AnimationKeyHash::SLIDE_HASH);
    rt::Tween::MoveZ(cachedTransform.get(), cachedTransform->position().z + slideDistance, slideDuration)
        .SetEase(rt::Ease::Linear)
        .OnComplete([this] {
            // The tween carried the member, so any velocity left in the body is cleared or it
            // would drift on after the slide.
            cachedRigidbody->SetVelocity(glm::vec3(0.0f));
            cachedRigidbody->SetAngularVelocity(glm::vec3(0.0f));
            isSliding = false;
        });
}

// --- looks ------------------------------------------------------------------

void PlayerEntity::ChangeSkin(const NewSkinAssetData* skinData) {
    // The colour is remembered even when there is no animator to dress, because DeathEffects reads
    // it at the castle. A null skin changes nothing.
    if (skinData) skinColor_ = skinData->mainColor;
    if (skinData && characterAnimation && characterAnimation->currentAnimator)
        characterAnimation->currentAnimator->ChangeSkin(*skinData);
}

void PlayerEntity::Grayscale() {
    const NewSkinAsset* skins = GameManager::Instance()->newSkinAsset;
    // Id 0 lies outside the crowd's colour cycle of 1 to 4, so no crowd shares this look.
    if (skins) ChangeSkin(skins->FindByID(0));
}

void PlayerEntity::UnGrayscale() {
    // Needs the link to the crowd, so a joining runner must go through OnControl first.
    if (playerControl) ChangeSkin(playerControl->skinData);
}

void PlayerEntity::ChangeAccessory(AccessoryType type) {
    if (type == AccessoryType::HAT) return;
    // The order of the enum counts here: values above SET_0 are whole outfits, which keep their
    // own colours and leave the hat alone. The rest go back to the base set, then take the hat and
    // the crowd's skin.
    if (static_cast<int>(type) > static_cast<int>(AccessoryType::SET_0)) {
        ChangeAnimatorSet(type);
        if (characterAnimation->currentAnimator)
            FrameworkUtility::SetLayerRecursively(&characterAnimation->currentAnimator->transform(),
                                                  Layers::Default.Get());
        rt::Log::Error("Change Outfit");
        return;
    }
    ChangeAnimatorSet(AccessoryType::SET_0);
    PutOnHat(type);
    ChangeSkin(GameManager::Instance()->SkinData());
}

void PlayerEntity::Wear(AccessoryType outfit, AccessoryType hat) {
    if (static_cast<int>(outfit) > static_cast<int>(AccessoryType::SET_0)) {
        ChangeAccessory(outfit);
    } else {
        ChangeAnimatorSet(AccessoryType::SET_0);
        ChangeSkin(GameManager::Instance()->SkinData());
    }
    // The hat comes last because it hangs on the current animator's container; put on earlier, it
    // would sit on the body the outfit replaces.
    PutOnHat(hat);
}

void PlayerEntity::PutOnHat(AccessoryType type) {
    if (!characterOutfit) return;
    CharacterAnimator* body = characterAnimation ? characterAnimation->currentAnimator.get() : nullptr;
    const auto accessories = DataManager::Instance()->GetDataConfig<AccessoryAsset>();
    const AccessoryAssetData* data = accessories ? accessories->FindByType(type) : nullptr;
    // Without a body to hang it on, or an entry for this type, the member ends up bareheaded and
    // does not keep its old hat.
    if (!body || !data) {
        characterOutfit->DestroyHat();
        return;
    }
    characterOutfit->ChangeHat(HatPrefabs::Find(data->model), body->hatContainer.get());
    if (characterOutfit->currentHat)
        FrameworkUtility::SetLayerRecursively(characterOutfit->currentHat.get(), Layers::Default.Get());
}

void PlayerEntity::SetGloves(bool value) {
    if (characterAnimation && characterAnimation->currentAnimator) characterAnimation->currentAnimator->SetGloves(value);
}

// --- death ------------------------------------------------------------------

void PlayerEntity::DeathEffects() {
    // At the castle the garrison falls too: each side bursts in its own colour.
    const GameManager* game = GameManager::Instance();
    const glm::vec4 color = game->IsLevelCastle() && skinColor_ ? *skinColor_ : game->GetPlayerColor();
    const glm::vec3 at = cachedTransform->position() + glm::vec3(0.0f, 0.6f, 0.0f);
    Tint(SpawnEffect(PoolType::FX_6, at, kIdentity, nullptr, 2.0f), color);
    rt::Transform* splash = SpawnEffect(PoolType::FX_23, at, kIdentity, nullptr, 2.0f);
    // The boss fight uses the same pooled effect at full size, so each use writes its own scale.
    if (splash) splash->SetLocalScale(glm::vec3(0.35f));
    Tint(splash, color);
}

void PlayerEntity::OnDead() {
    // The order matters: the crowd is told and the burst is made before DespawnSelf, because the
    // reset clears the crowd link and the skin colour, and despawning zeroes the position.
    cachedRigidbody->SetVelocity(glm::vec3(0.0f));
    cachedRigidbody->SetIsKinematic(true);
    cachedCollider->SetEnabled(false);
    PlaySound(AudioType::SFX_POP);
    Character::OnDead();
    rt::Haptics::Play(rt::HapticKind::Warning);
    // Taking out the last member starts the loss of the level. In the fight the list is left as it
    // is, and RemoveEntity refuses there too.
    if (!GameManager::Instance()->IsLevelFight() && playerControl) playerControl->RemoveEntity(this);
    DeathEffects();
    DespawnSelf();
}

void PlayerEntity::Dead(float delay) {
    // With no delay the member leaves the crowd's list inside this call, so a caller looping over
    // that list must allow for it to shrink.
    if (delay <= 0.0f) {
        OnDead();
        return;
    }
    deadTween = rt::Tweens::DelayedCall(this, delay, rt::Clock::Real, [this] {
        // The handle is emptied first: the despawn leads back to StopDead, which would otherwise
        // kill the tween whose callback is running.
        deadTween = {};
        OnDead();
    });
}

void PlayerEntity::StopDead() {
    deadTween.Kill();
    deadTween = {};
}

// Looks like a death but does not tell the crowd: the list keeps its entry, and no loss can follow
// from it.
void PlayerEntity::SimulateDead() {
    cachedRigidbody->SetVelocity(glm::vec3(0.0f));
    cachedRigidbody->SetIsKinematic(true);
    cachedCollider->SetEnabled(false);
    PlaySound(AudioType::SFX_POP);
    DeathEffects();
    DespawnSelf();
}

// --- clip events ------------------------------------------------------------

void PlayerEntity::OnAnimationEvent(int animationHash, std::string_view animationEvent) {
    (void)animationHash;
    // Footsteps go by many times a second in a big crowd: only a blow reads the pose.
    if (animationEvent != AnimationEvent::ATTACK_POINT && animationEvent != AnimationEvent::ATTACK_POINT_SPECIAL) return;
    const glm::vec3 position = cachedTransform->position();
    const glm::quat turned = EffectRotation();
    if (GameManager::Instance()->IsLevelCastle()) {
        // A crowd fights at the castle, not one giant: a blow is a small spark
        // at the fist, so the fighters and who falls stay in sight.
        PlaySound(AudioType::SFX_PUNCH);
        // The offset turns with the fighter, so the spark is in front whichever side it fights
        // for: facing half a turn round, (0, 1.2, 0.8) becomes (0, 1.2, -0.8).
        rt::Transform* spark = SpawnEffect(PoolType::FX_9, position + cachedTransform->rotation() * kCastleSparkOffset, turned, nullptr, 1.0f);
        if (spark) spark->SetLocalScale(glm::vec3(kCastleSparkScale));
        return;
    }
    if (animationEvent == AnimationEvent::ATTACK_POINT) {
        rt::Haptics::Play(rt::HapticKind::MediumImpact);
        PlaySound(AudioType::SFX_PUNCH);
        // These offsets are not turned with the member: the blow is drawn ahead along the road's
        // z, where the boss is hit.
        SpawnEffect(PoolType::FX_9, position + glm::vec3(0.0f, 2.0f, 2.5f), turned, nullptr, 1.0f);
        rt::Transform* impact = SpawnEffect(PoolType::FX_23, position + glm::vec3(0.0f, 3.0f, 7.5f), turned, nullptr, 2.0f);
        if (impact) impact->SetLocalScale(glm::vec3(1.0f));
        Tint(impact, GameManager::Instance()->GetBossColor());
    } else if (animationEvent == AnimationEvent::ATTACK_POINT_SPECIAL) {
        SpawnEffect(PoolType::FX_10, position + glm::vec3(0.0f, 8.0f, 8.0f), turned, nullptr, 2.0f);
        SpawnEffect(PoolType::FX_9, position + glm::vec3(0.0f, 6.0f, 3.5f), turned, nullptr, 1.0f);
        rt::Transform* impact = SpawnEffect(PoolType::FX_23, position + glm::vec3(0.0f, 4.0f, 7.0f), turned, nullptr, 2.0f);
        if (impact) impact->SetLocalScale(glm::vec3(1.0f));
        Tint(impact, GameManager::Instance()->GetBossColor());
    }
}

// --- contacts ---------------------------------------------------------------

void PlayerEntity::TriggerEntered(rt::Component& other) {
    // Each side handles its own part of a contact: a controlled member looks for obstacles and
    // items, a free runner looks for the crowd, and only a member linked to a crowd can set off
    // the fight or the finish.
    if (!CanTrigger() || isDead) return;
    rt::GameObject& touched = other.gameObject();
    if (isControl) {
        if (touched.CompareTag(Tags::Obstacle)) {
            if (Obstacle* obstacle = touched.GetComponentInParent<Obstacle>()) obstacle->AffectPlayer(this);
        } else if (touched.CompareTag(Tags::Item)) {
            if (Item* item = touched.GetComponentInParent<Item>()) item->AffectPlayer(this);
        }
    }
    if (!isControl && touched.CompareTag(Tags::Player)) {
        PlaySound(AudioType::SFX_BUBBLE);
        const PlayerEntity* toucher = touched.GetComponentInParent<PlayerEntity>();
        if (!toucher) return;
        // Two free runners touching each other do not join; one of them must already be
        // controlled.
        if (toucher->isControl) Join();
    }
    // An obstacle may have killed this member just above, and the reset clears the link, so it is
    // tested again here.
    if (!playerControl) return;
    if (touched.CompareTag(Tags::MergeLine)) playerControl->EnterFight(this);
    else if (touched.CompareTag(Tags::EndLine)) CrossEndLine(other);
}

void PlayerEntity::Join() {
    // The turn may end after the runner is gone, so the callback holds a reference it can test
    // instead of a bare pointer.
    const rt::Ref<PlayerEntity> self = this;
    rt::Tween::Rotate(cachedTransform.get(), kIdentity, rt::Random::Range(0.15f, 0.3f)).OnComplete([self] {
        rt::Haptics::Play(rt::HapticKind::MediumImpact);
        if (!self) return;
        rt::Transform* pop = SpawnEffect(PoolType::FX_3, self->cachedTransform->position(), kIdentity,
                                         self->cachedTransform.get(), 2.0f);
        if (!pop) return;
        // Kept so that a member despawned within the pop's two seconds can hand it back first.
        self->popEffect_ = pop;
        pop->SetLocalPosition({0.0f, 8.0f, 0.0f});
        pop->SetLocalScale(glm::vec3(1.5f));
    });
    // Control comes first: it sets the crowd link that the colour is read from, and the flag that
    // the search for neighbours requires.
    OnControl();
    UnGrayscale();
    TakeTouchingRunners();
}

// A runner already touching this one when it joins never sees a new touch
// (its sensor met this body while both were grey), so it is taken now, and
// the ones touching it after it: a group standing together joins together.
void PlayerEntity::TakeTouchingRunners() {
    if (!isControl || !CanTrigger()) return;
    // A list of its own for each call: Join below comes back into this method, and a shared list
    // would be overwritten during the loop.
    std::vector<rt::Collider*> touching;
    // The sphere sits at half the standing height, so for a height of 1.8 it is centred 0.9 above
    // the feet.
    rt::Physics::Get().OverlapSphere(cachedTransform->position() + glm::vec3(0.0f, standingHeight * 0.5f, 0.0f),
                                     kBodyRadius, Layers::PlayerToPlayer.Mask(), touching);
    for (rt::Collider* sensor : touching) {
        PlayerEntity* runner = sensor->gameObject().GetComponentInParent<PlayerEntity>();
        // Each runner is marked controlled before it searches in turn, so the chain cannot come
        // back to one already taken, and it ends when no free runner is in reach.
        if (runner && runner != this && !runner->isControl && !runner->isDead && runner->CanTrigger()) {
            PlaySound(AudioType::SFX_BUBBLE);
            runner->Join();
        }
    }
}

void PlayerEntity::CrossEndLine(rt::Component& endLine) {
    // Only the first member over the line counts.
    endLine.SetEnabled(false);
    // The finger stops steering here, while the crowd runs on until the celebration.
    NewInputManager::Instance()->RemoveTouchHandler(playerControl.get());
    PlaySound(AudioType::SFX_CROWD_CHEER);
    // Copied out because this member may be despawned before the timer fires, which clears its own
    // link to the crowd.
    Player* crowd = playerControl.get();
    rt::Tweens::DelayedCall(crowd, 1.5f, rt::Clock::Real, [crowd] { crowd->Celebrate(); });
    // Tied to no object, so the win comes even if the crowd's own calls are dropped; it falls 1.5
    // seconds after the celebration starts.
    rt::Tweens::DelayedCall(3.0f, rt::Clock::Real, [] { GameManager::Instance()->WinLevel(CurrentLevelId()); });
}
