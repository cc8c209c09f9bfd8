#pragma once
#include "engine/core/Component.h"
#include "engine/core/Listeners.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <string_view>

class Character;

// Chases a target on the ground plane and, once in reach, keeps attacking
// it: each finished attack animation starts the next one. The owner drives
// OnUpdate every frame.
class CharacterFight : public rt::Component {
public:
    rt::Ref<Character> character;
    bool isChase = false;
    rt::Ref<rt::Transform> chaseTarget;
    float chaseDistance = 2.0f;
    bool isAttack = false;

    CharacterFight() { SkipPerFrameHooks(); }

    void OnInit(Character* owner);
    // Listens to the owner's attack animations until OnFightComplete.
    void OnFightStart();
    void OnFightComplete();
    // Null stops the chase.
    void Chase(rt::Transform* target);
    rt::Transform* GetTarget() const { return chaseTarget.get(); }
    void OnUpdate(float deltaTime);
    // One attack at close range; nothing while one is already under way.
    void Attack();
    // One further attack, whatever the state.
    void TestAttack();
    void OnAnimationEvent(int animationHash, std::string_view eventName);

private:
    rt::ListenerId subscription_ = 0;
};
