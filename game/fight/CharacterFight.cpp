#include "game/fight/CharacterFight.h"

#include "engine/core/Random.h"
#include "game/runner/AnimationEvent.h"
#include "game/runner/AnimationKeyHash.h"
#include "game/runner/CharacterAnimation.h"
#include "game/runner/CharacterOutfit.h"
#include "game/runner/CharacterRun.h"
#include "game/runner/Character.h"

#include <glm/geometric.hpp>

void CharacterFight::OnInit(Character* owner) { character = owner; }

void CharacterFight::OnFightStart() {
    isAttack = false;
    if (subscription_ != 0 || !character || !character->characterAnimation) return;
    subscription_ = character->characterAnimation->OnAnimationEvent.AddListener(
        [this](int animationHash, std::string_view eventName) { OnAnimationEvent(animationHash, eventName); });
}

void CharacterFight::OnFightComplete() {
    chaseTarget.reset();
    isChase = false;
    isAttack = false;
    if (subscription_ != 0 && character && character->characterAnimation)
        character->characterAnimation->OnAnimationEvent.RemoveListener(subscription_);
    subscription_ = 0;
}

void CharacterFight::Chase(rt::Transform* target) {
    chaseTarget = target;
    isChase = target != nullptr;
}

void CharacterFight::OnUpdate(float deltaTime) {
    (void)deltaTime;
    if (!isChase || !chaseTarget || !character) return;
    glm::vec3 offset = chaseTarget->position() - character->GetPosition();
    // Height is ignored: an offset of (3, 5, 4) counts as distance 5.
    offset.y = 0.0f;
    const float distance = glm::length(offset);
    // A target exactly overhead or underfoot gives length zero, and dividing by it would produce
    // invalid numbers.
    const glm::vec3 direction = distance > 0.0f ? offset / distance : glm::vec3(0.0f);
    character->Rotate(direction);
    if (distance > chaseDistance) {
        // Out of reach again, so the next arrival may open with a new attack.
        isAttack = false;
        character->Move(direction);
        return;
    }
    if (rt::Rigidbody* body = character->CachedRigidbody()) {
        body->SetIsKinematic(true);
        body->SetVelocity(glm::vec3(0.0f));
    }
    Attack();
}

void CharacterFight::Attack() {
    if (isAttack) return;
    isAttack = true;
    if (character) character->Attack(rt::Random::Range(1, 4));
}

void CharacterFight::TestAttack() {
    if (character) character->Attack(rt::Random::Range(1, 4));
}

void CharacterFight::OnAnimationEvent(int animationHash, std::string_view eventName) {
    if (eventName != AnimationEvent::ATTACK_COMPLETE) return;
    // Goes through TestAttack because isAttack is still true here and Attack would return at once.
    if (animationHash == AnimationKeyHash::ATTACK_1_HASH || animationHash == AnimationKeyHash::ATTACK_2_HASH ||
        animationHash == AnimationKeyHash::ATTACK_SPECIAL_HASH)
        TestAttack();
}
