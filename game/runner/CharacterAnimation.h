#pragma once
#include "engine/core/Component.h"
#include "engine/core/Listeners.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/data/AccessoryType.h"
#include "game/runner/AnimatorSetData.h"
#include "game/runner/CharacterAnimator.h"
#include <string_view>
#include <vector>

// Which body a character wears and what it plays: builds the body of an
// outfit set from the list of body templates and passes the body's clip
// events on to the character.
class CharacterAnimation : public rt::Component {
public:
    std::vector<AnimatorSetData> animatorSetList;
    rt::Ref<rt::Transform> outfitContainer;
    rt::Ref<CharacterAnimator> currentAnimator;
    AccessoryType currentSet = AccessoryType::SET_0;
    rt::Listeners<int, std::string_view> OnAnimationEvent;
    rt::Listeners<int> OnAnimationComplete;

    CharacterAnimation() { SkipPerFrameHooks(); }

    void OnInit() {}
    void ChangeAnimation(int stateHashName, float speed, bool isForce, float delay);
    void ChangeAnimatorSet(AccessoryType setType);
    void AnimationEvent(int animationHash, std::string_view eventName);
    void AnimationComplete(int animationHash);
    void SetAnimationsSpeed(float speed);
    // Wires a body that is already worn (the template's own one) as if it
    // had been put on by ChangeAnimatorSet from `bodyTemplate`.
    void Wear(CharacterAnimator* body, const rt::Prefab* bodyTemplate);

private:
    const AnimatorSetData* FindSet(AccessoryType setType) const;
    void Subscribe();
    // The template the worn body was made from: asking for the body already
    // worn restarts it instead of building forty objects again.
    const rt::Prefab* currentTemplate_ = nullptr;
};
