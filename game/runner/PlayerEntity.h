#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/foundation/PoolType.h"
#include "game/runner/Character.h"
#include <functional>
#include <optional>

class Player;
struct NewSkinAssetData;

// One runner of a crowd: grey and idle on the road until a controlled
// member touches it, then part of the player's crowd. It runs through its
// rigid body, reacts to what its colliders touch by the other side's tag,
// jumps, flips and leaps with tweens, wears skins, hats and outfit sets,
// and dies in a burst of colour before it goes back to the pool.
//
// Template: the solid capsule on the root (cachedCollider, physicsCol) is
// what obstacles, pickups and the lines meet, and what a neutral runner's
// sensor (playerToPlayerCol, a slightly larger trigger) meets; the root
// carries the tag "Player". The sensor is on only while the runner is not
// controlled, so every contact of a crowd member is reported once.
class PlayerEntity : public Character {
public:
    // The solid capsule's radius: a crowd keeps its members two of these apart.
    static constexpr float kBodyRadius = 0.4f;
    // The collision group of every controlled member: the crowd keeps its
    // members apart itself, so the physics world leaves those pairs alone.
    static constexpr int kCrowdCollisionGroup = 1;

    rt::Ref<rt::GameObject> fakeShadow;
    rt::Ref<rt::ParticleSystem> FX_4_Move_Left;
    rt::Ref<rt::ParticleSystem> FX_4_Move_Right;
    rt::Ref<rt::GameObject> FX_Shield;
    rt::Ref<rt::Transform> body_TF;
    rt::Ref<rt::Collider> physicsCol;
    rt::Ref<rt::Collider> playerToPlayerCol;
    rt::Ref<rt::Collider> playerToOtherCol;
    bool isControl = false;
    rt::Ref<Player> playerControl;
    bool isMerge = false;
    rt::Ref<PlayerEntity> targetMerge;
    float jumpDistance = 60.0f;
    float jumpHeight = 30.0f;
    float jumpDuration = 1.0f;
    float slideDistance = 0.0f;
    float slideSpeed = 0.0f;
    float slideDuration = 0.0f;
    bool isJumping = false;
    bool isSliding = false;
    bool isImmortal = false;
    bool isFighting = false;
    bool isTrigger = false;
    rt::Tween deadTween;
    glm::vec3 cachedVelocity{0.0f};

    bool IsControl() const { return isControl; }
    // The neutral runner's sensor follows: on while free, off once controlled.
    void SetIsControl(bool value);
    Player* PlayerControl() const;
    void SetPlayerControl(Player* value);
    bool IsMerge() const { return isMerge; }
    void SetIsMerge(bool value) { isMerge = value; }

    void OnSpawned() override;
    void OnDespawned() override;

    // Control and state
    void OnControl();
    bool CanDead() const;
    bool CanTrigger() const;
    void SetTrigger(bool value) { isTrigger = value; }
    void SetImmortal(float duration);
    // Immortal, under its shield, until SetImmortal gives the time it has left.
    void Shield();
    void ChangePhysicsLayer(int layer);
    void Pause();
    void UnPause();
    void SpeedUp();

    // Movement
    void Move(const glm::vec3& moveVelocity) override;
    void Move2(const glm::vec3& moveVelocity);
    void Rotate(const glm::vec3& direction) override;
    void Idle() override;
    void Celebrate() override;
    void Fight(rt::Transform* target);
    void Attack(int value) override;
    void Merge(PlayerEntity* target);

    // Airborne moves
    void JumpNormal();
    void JumpToTarget(const glm::vec3& target, std::function<void()> onJumpComplete);
    void Santo(const glm::vec3& targetPos, std::function<void()> OnCompleted);
    void Santo2(const glm::vec3& targetPos, std::function<void()> OnCompleted);
    void Slide();

    // Looks
    void ChangeSkin(const NewSkinAssetData* skinData);
    void Grayscale();
    void UnGrayscale();
    void ChangeAccessory(AccessoryType type);
    // The outfit's body (SET_0: the plain one in the crowd's colour) with
    // the hat on it (HAT: none).
    void Wear(AccessoryType outfit, AccessoryType hat);
    void SetGloves(bool value);

    // Whether the camera can see it: off screen it neither poses nor draws
    // its body nor kicks up dust (its clock and events go on). The crowd
    // tells it every frame.
    void SetOnScreen(bool onScreen);

    // Death
    void OnDead() override;
    void Dead(float delay);
    void StopDead();
    void SimulateDead();

    void OnAnimationEvent(int animationHash, std::string_view animationEvent) override;

    // A pooled effect at a world pose, given back after `lifetime` seconds of real time.
    static rt::Transform* SpawnEffect(PoolType type, const glm::vec3& position, const glm::quat& rotation,
                                      rt::Transform* parent, float lifetime);

protected:
    void TriggerEntered(rt::Component& other) override;

private:
    void ResetState();
    // The hat of `type` on the current body's mount; none for HAT.
    void PutOnHat(AccessoryType type);
    void PlayRun();
    void StopTrails();
    void ShowTrails();
    void ShowShadow(bool shown);
    void Join();
    void TakeTouchingRunners();
    void CrossEndLine(rt::Component& endLine);
    // The two halves shared by the pad's jump and the jump to a target.
    void TakeOff();
    // Back on the road: world height 0.
    void Land();
    void Leap(const glm::vec3& targetPos, std::function<void()> OnCompleted, bool withThunder);
    void Somersault();
    void DeathEffects();
    void ReturnPopEffect();

    // The pop over its head when it joined: it rides on the member, so it
    // goes back to the pool with it rather than stay parked underneath.
    rt::Ref<rt::Transform> popEffect_;
    bool trailsWanted_ = false;
    bool onScreen_ = true;
    // The colour of the skin it wears, for the burst it leaves when it falls
    // at the castle: a fallen enemy bursts red, not in the player's colour.
    std::optional<glm::vec4> skinColor_;
    // Counts shields given, so that only the last one's timer takes it off.
    unsigned shields_ = 0;
};
