#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Listeners.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include <glm/vec4.hpp>
#include <string_view>

class BodyRig;
struct NewSkinAssetData;

// Sits at the root of a body model: plays its states, shows its gloves,
// wears the skin and reports the clips' events to whoever wears the body.
class CharacterAnimator : public rt::Component {
public:
    rt::Ref<rt::Animator> cachedAnimator;
    rt::Ref<rt::GameObject> gloveLeft;
    rt::Ref<rt::GameObject> gloveRight;
    rt::Ref<rt::MeshRenderer> body_SMR;
    rt::Ref<rt::Transform> hatContainer;
    // The rig whose every part carries the skin (body_SMR is its torso).
    rt::Ref<BodyRig> bodyRig;
    // The skin colour the body was authored with, worn again when it restarts.
    glm::vec4 defaultSkinColor{1.0f};
    int curAnimationHash = 0;
    float curSpeed = 1.0f;
    // Raised by the clips' events with the last requested state's hash.
    rt::Listeners<int, std::string_view> OnAnimationEvent;

    CharacterAnimator() { SkipPerFrameHooks(); }

    rt::Animator* CachedAnimator() const { return cachedAnimator.get(); }
    void SetCachedAnimator(rt::Animator* animator) { cachedAnimator = animator; }

    void PlayAnimation(int stateHashName, float speed, bool isForce, float delay);
    void AnimationEvent(std::string_view eventName);
    void SetSpeed(float speed);
    void SetGloves(bool value);
    void ChangeSkin(const NewSkinAssetData& skinData);
    // Back to how the body looked when it was made: default state, authored
    // skin, gloves off, normal speed. A body worn again starts like a new one.
    void Restart();

protected:
    void Created() override;

private:
    void CrossFade(int stateHashName);
};
