/*
 * Puts the right body on a character and relays that body's clip events to the character's own
 * listeners. ChangeAnimatorSet looks up a template through FindSet, then either restarts the worn
 * body or destroys it and builds another under outfitContainer. Play and speed requests go
 * straight to the worn body and do nothing while there is none.
 */
#include "game/runner/CharacterAnimation.h"
#include "engine/core/GameObject.h"

void CharacterAnimation::ChangeAnimation(int stateHashName, float speed, bool isForce, float delay) {
    if (currentAnimator) currentAnimator->PlayAnimation(stateHashName, speed, isForce, delay);
}

// Falls back to the first entry when no set matches, and gives null only for an empty list. The
// pointer refers into animatorSetList, so it must not be kept across a change to that list.
const AnimatorSetData* CharacterAnimation::FindSet(AccessoryType setType) const {
    for (const AnimatorSetData& entry : animatorSetList)
        if (entry.setType == setType) return &entry;
    return animatorSetList.empty() ? nullptr : &animatorSetList.front();
}

void CharacterAnimation::ChangeAnimatorSet(AccessoryType setType) {
    currentSet = setType;
    const AnimatorSetData* entry = FindSet(setType);
    const rt::Prefab* bodyTemplate = entry ? entry->characterAnimator : nullptr;
    // The body is checked as well as the template: if the last build gave no animator, the same
    // template is built again.
    if (currentAnimator && bodyTemplate == currentTemplate_) {
        // Same body: drop its hat and listeners by starting it afresh.
        currentAnimator->OnAnimationEvent.RemoveAllListeners();
        currentAnimator->Restart();
        if (currentAnimator->hatContainer)
            for (rt::Transform* hat : currentAnimator->hatContainer->children()) rt::GameObject::Destroy(&hat->gameObject());
        // RemoveAllListeners also dropped this character's own relay, so it has to be added back.
        Subscribe();
        return;
    }
    if (currentAnimator) {
        currentAnimator->OnAnimationEvent.RemoveAllListeners();
        rt::GameObject::Destroy(&currentAnimator->gameObject());
        // Cleared before the null-template return below, so no later call reaches the destroyed
        // body.
        currentAnimator.reset();
    }
    currentTemplate_ = bodyTemplate;
    if (!bodyTemplate) return;
    rt::GameObject* body = bodyTemplate->Instantiate(outfitContainer.get());
    currentAnimator = body ? body->GetComponent<CharacterAnimator>() : nullptr;
    Subscribe();
}

void CharacterAnimation::Wear(CharacterAnimator* body, const rt::Prefab* bodyTemplate) {
    currentAnimator = body;
    currentTemplate_ = bodyTemplate;
    Subscribe();
}

// Adds a listener on every call, which is why ChangeAnimatorSet clears the old ones before reusing
// a body.
void CharacterAnimation::Subscribe() {
    if (currentAnimator)
        currentAnimator->OnAnimationEvent.AddListener(
            [this](int animationHash, std::string_view eventName) { AnimationEvent(animationHash, eventName); });
}

void CharacterAnimation::AnimationEvent(int animationHash, std::string_view eventName) {
    OnAnimationEvent.Invoke(animationHash, eventName);
}

void CharacterAnimation::AnimationComplete(int animationHash) {
    OnAnimationComplete.Invoke(animationHash);
}

void CharacterAnimation::SetAnimationsSpeed(float speed) {
    if (currentAnimator) currentAnimator->SetSpeed(speed);
}
