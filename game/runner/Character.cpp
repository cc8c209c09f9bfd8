/*
 * Runs a figure by passing work to its companions and its cached transform. Initialisation
 * subscribes to the animation's callbacks and hands this character to the outfit, fight and run
 * companions, and from then on OnUpdate steps fight and run. Pose and size are kept nowhere else:
 * setters write to cachedTransform and getters read it back, so it must be set before any of them
 * is called.
 */
#include "game/runner/Character.h"
#include "engine/tween/Tween.h"
#include "game/fight/CharacterFight.h"
#include "game/runner/AnimationKeyHash.h"
#include "game/runner/CharacterAnimation.h"
#include "game/runner/CharacterOutfit.h"
#include "game/runner/CharacterRun.h"

CharacterAnimation* Character::GetCharacterAnimation() const { return characterAnimation.get(); }
void Character::SetCharacterAnimation(CharacterAnimation* value) { characterAnimation = value; }
CharacterOutfit* Character::GetCharacterOutfit() const { return characterOutfit.get(); }
void Character::SetCharacterOutfit(CharacterOutfit* value) { characterOutfit = value; }
CharacterFight* Character::GetCharacterFight() const { return characterFight.get(); }
void Character::SetCharacterFight(CharacterFight* value) { characterFight = value; }
CharacterRun* Character::GetCharacterRun() const { return characterRun.get(); }
void Character::SetCharacterRun(CharacterRun* value) { characterRun = value; }

void Character::SetAnimationSpeed(float speed) { characterAnimation->SetAnimationsSpeed(speed); }

void Character::SetPosition(const glm::vec3& position) { cachedTransform->SetPosition(position); }

void Character::SetRotation(const glm::quat& rotation) { cachedTransform->SetRotation(rotation); }

void Character::SetEulerAngles(const glm::vec3& euler) { cachedTransform->SetEulerAngles(euler); }

// The flag is raised before any work, so a repeated call returns at once and the listeners are not
// added twice. characterAnimation must already be set, while the other three companions may be
// absent. One assigned after the first call does not get its OnInit from here.
void Character::OnInit() {
    if (isInit) return;
    isInit = true;
    // The lambda calls a virtual method, so a derived class receives the events by overriding it,
    // without subscribing itself.
    characterAnimation->OnAnimationEvent.AddListener(
        [this](int animationHash, std::string_view eventName) { OnAnimationEvent(animationHash, eventName); });
    characterAnimation->OnAnimationComplete.AddListener([this](int animationHash) { OnAnimationComplete(animationHash); });
    if (characterOutfit) characterOutfit->OnInit(this);
    if (characterFight) characterFight->OnInit(this);
    if (characterRun) characterRun->OnInit(this);
}

void Character::OnAlive() { isDead = false; }

// The flag is set before the listeners run, so they already see IsDead() as true. Nothing stops a
// second call from notifying them again.
void Character::OnDead() {
    isDead = true;
    OnCharacterDead.Invoke(this);
}

void Character::OnAnimationEvent(int animationHash, std::string_view animationEvent) {
    (void)animationHash;
    (void)animationEvent;
}

void Character::OnAnimationComplete(int animationHash) { (void)animationHash; }

// Fight is stepped before run, and both must be set, unlike in OnInit, where they are optional.
void Character::OnUpdate(float deltaTime) {
    characterFight->OnUpdate(deltaTime);
    characterRun->OnUpdate(deltaTime);
}

void Character::OnLevelLoad(int level) {
    (void)level;
    ChangeAnimation(AnimationKeyHash::IDLE_HASH);
}

// Without a body animator the request is dropped, not kept for later.
void Character::ChangeAnimation(int stateHashName) {
    if (characterAnimation && characterAnimation->currentAnimator)
        characterAnimation->ChangeAnimation(stateHashName, 1.0f, false, 0.0f);
}

void Character::ChangeAnimatorSet(AccessoryType setType) {
    if (characterAnimation) characterAnimation->ChangeAnimatorSet(setType);
}

void Character::SetDirection(const glm::vec3& direction) {
    cachedTransform->SetRotation(rt::rotation::LookRotation(direction));
}

// With multiply 1.5 and duration 0 the scale becomes (1.5, 1.5, 1.5) at once; a positive duration
// hands the same target to a tween.
void Character::SetSize(float multiply, float duration) {
    const glm::vec3 target(multiply);
    if (duration <= 0.0f) cachedTransform->SetLocalScale(target);
    else rt::Tween::Scale(cachedTransform.get(), target, duration);
}

glm::vec3 Character::GetPosition() const { return cachedTransform->position(); }

glm::quat Character::GetRotation() const { return cachedTransform->rotation(); }

glm::vec3 Character::GetScale() const { return cachedTransform->localScale(); }

glm::vec3 Character::GetEulerAngles() const { return cachedTransform->eulerAngles(); }

// Reads x alone, which is enough because SetSize scales all three axes equally.
float Character::GetSize() const { return cachedTransform->localScale().x; }
