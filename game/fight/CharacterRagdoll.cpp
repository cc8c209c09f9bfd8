#include "game/fight/CharacterRagdoll.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

template <class T>
void FillIfEmpty(std::vector<rt::Ref<T>>& array, const rt::GameObject& root) {
    // An array that already has entries is left alone, so a hand-picked selection survives.
    if (!array.empty()) return;
    for (T* found : root.GetComponentsInChildren<T>(true)) array.emplace_back(found);
}

constexpr int kIdleTrigger = rt::Animator::StringToHash("Idle");

}  // namespace

void CharacterRagdoll::OnValidate() {
    FillIfEmpty(cachedRigidbodyArray, gameObject());
    FillIfEmpty(cachedColliderArray, gameObject());
    FillIfEmpty(cachedCharacterJointArray, gameObject());
    FillIfEmpty(cachedSkinnedMeshRendererArray, gameObject());
}

void CharacterRagdoll::Activate() {
    for (const auto& body : cachedRigidbodyArray) {
        if (!body) continue;
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->SetDetectCollisions(true);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    // An animator left running would keep posing the bones against the simulation.
    if (cachedAnimator) cachedAnimator->SetEnabled(false);
    for (const auto& renderer : cachedSkinnedMeshRendererArray)
        if (renderer) renderer->SetEnabled(true);
}

void CharacterRagdoll::Deactivate() {
    for (const auto& body : cachedRigidbodyArray) {
        if (!body) continue;
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        body->SetDetectCollisions(false);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    if (cachedAnimator) {
        // Enabled before the trigger is set, so the idle request goes to a running animator.
        cachedAnimator->SetEnabled(true);
        cachedAnimator->SetTrigger(kIdleTrigger);
    }
}

void CharacterRagdoll::Force(const glm::vec3& force) {
    rt::Tweens::DelayedCall(this, kForceDelay, rt::Clock::Real, [this, force] {
        Activate();
        for (const auto& body : cachedRigidbodyArray) {
            if (!body) continue;
            body->AddTorque(glm::vec3(kThrowTorque), rt::ForceMode::Force);
            body->SetVelocity(force);
        }
    });
}
