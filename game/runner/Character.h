/*
 * Declares the common base that concrete figures extend by overriding hooks. Creation leads to
 * OnInit, which wires up the companions; after that the owner calls the update, level and life
 * hooks, and many of these do nothing until overridden. Speeds and directions are plain stored
 * values here: setting them moves nothing by itself, whereas the position, rotation and size
 * methods act on the cached transform immediately.
 */
#pragma once
#include "engine/core/Listeners.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/AccessoryType.h"
#include "game/foundation/PoolElement.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

// Forward declarations are enough for the references below; the accessors that use them are
// defined in the .cpp, which includes the full types.
class CharacterAnimation;
class CharacterFight;
class CharacterOutfit;
class CharacterRun;

// Every figure that runs or fights: a pooled element with its body and
// animation, its hat, its running and fighting companions, a speed, a
// direction and a dead flag. Owners of a crowd drive OnUpdate.
class Character : public PoolElement {
public:
    // Needed by the time OnInit runs, since it subscribes to this companion's events without a
    // null check.
    rt::Ref<CharacterAnimation> characterAnimation;
    rt::Ref<CharacterOutfit> characterOutfit;
    rt::Ref<CharacterFight> characterFight;
    rt::Ref<CharacterRun> characterRun;
    float moveSpeed = 5.0f;
    // Feet to the top of the head at size 1, in world units; set by the
    // template, read where the figure must be kept in view.
    float standingHeight = 0.0f;
    // Kept apart from rotateDirection, so a figure can travel one way while facing another.
    // SetDirection changes neither of them: it only turns the transform.
    glm::vec3 moveDirection{0.0f, 0.0f, 1.0f};
    float rotateSpeed = 10.0f;
    glm::vec3 rotateDirection{0.0f, 0.0f, 1.0f};
    // Changed by OnDead and OnAlive. A figure that is used again after dying stays dead until
    // OnAlive is called.
    bool isDead = false;
    // Guards the one-time wiring in OnInit. Clearing it and initialising again would add a second
    // pair of animation listeners.
    bool isInit = false;
    // Must be set before any position, rotation, direction or size method is used, as they go
    // through it unchecked.
    rt::Ref<rt::Transform> cachedTransform;
    rt::Ref<rt::Collider> cachedCollider;
    rt::Ref<rt::Rigidbody> cachedRigidbody;
    // Invoked from the base OnDead with the character that died, so one handler can serve a whole
    // crowd. An override that does not call the base leaves the listeners uninformed.
    rt::Listeners<Character*> OnCharacterDead;

    // The crowd's owner drives every character; none needs a frame hook.
    Character() { SkipPerFrameHooks(); }

    CharacterAnimation* GetCharacterAnimation() const;
    void SetCharacterAnimation(CharacterAnimation* value);
    CharacterOutfit* GetCharacterOutfit() const;
    void SetCharacterOutfit(CharacterOutfit* value);
    CharacterFight* GetCharacterFight() const;
    void SetCharacterFight(CharacterFight* value);
    CharacterRun* GetCharacterRun() const;
    void SetCharacterRun(CharacterRun* value);
    float MoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(float value) { moveSpeed = value; }
    const glm::vec3& MoveDirection() const { return moveDirection; }
    void SetMoveDirection(const glm::vec3& value) { moveDirection = value; }
    float RotateSpeed() const { return rotateSpeed; }
    void SetRotateSpeed(float value) { rotateSpeed = value; }
    const glm::vec3& RotateDirection() const { return rotateDirection; }
    void SetRotateDirection(const glm::vec3& value) { rotateDirection = value; }
    rt::Transform* CachedTransform() const { return cachedTransform.get(); }
    void SetCachedTransform(rt::Transform* value) { cachedTransform = value; }
    rt::Collider* CachedCollider() const { return cachedCollider.get(); }
    void SetCachedCollider(rt::Collider* value) { cachedCollider = value; }
    rt::Rigidbody* CachedRigidbody() const { return cachedRigidbody.get(); }
    void SetCachedRigidbody(rt::Rigidbody* value) { cachedRigidbody = value; }

    bool IsDead() const { return isDead; }
    void SetAnimationSpeed(float speed);

    void SetPosition(const glm::vec3& position) override;
    void SetRotation(const glm::quat& rotation) override;
    void SetEulerAngles(const glm::vec3& euler) override;

    // An override should call this base version, or the animation events and the companions stay
    // unconnected.
    virtual void OnInit();
    virtual void OnReset() {}
    virtual void OnAlive();
    virtual void OnDead();
    virtual void OnAnimationEvent(int animationHash, std::string_view animationEvent);
    virtual void OnAnimationComplete(int animationHash);
    // The base version steps the fight and run companions, so an override that skips it must step
    // them itself.
    virtual void OnUpdate(float deltaTime);
    virtual void OnLevelLoad(int level);
    virtual void OnLevelStart(int level) { (void)level; }
    virtual void OnLevelComplete(int level) { (void)level; }
    virtual void OnLevelSuccess(int level) { (void)level; }
    virtual void OnLevelFail(int level) { (void)level; }
    virtual void ChangeAnimation(int stateHashName);
    virtual void ChangeAnimatorSet(AccessoryType setType);
    virtual void SetDirection(const glm::vec3& direction);
    virtual void SetSize(float multiply, float duration);
    virtual glm::vec3 GetPosition() const;
    virtual glm::quat GetRotation() const;
    virtual glm::vec3 GetScale() const;
    virtual glm::vec3 GetEulerAngles() const;
    virtual float GetSize() const;
    virtual void Idle() {}
    virtual void Move(const glm::vec3& direction) { (void)direction; }
    virtual void Rotate(const glm::vec3& direction) { (void)direction; }
    virtual void Attack(int value) { (void)value; }
    virtual void Celebrate() {}

protected:
    // OnInit is virtual, so a derived class's version runs here. An owner may still call it again,
    // because the base part then returns early.
    void Created() override { OnInit(); }
};
