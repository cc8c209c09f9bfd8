/*
 * Forwards placement calls to the clone's transform, and gives the clone back through the pool
 * manager, or destroys it when no pool owns it.
 */
#include "game/foundation/PoolElement.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/PoolManager.h"

void PoolElement::SetPosition(const glm::vec3& position) { transform().SetPosition(position); }
void PoolElement::SetRotation(const glm::quat& rotation) { transform().SetRotation(rotation); }
void PoolElement::SetScale(const glm::vec3& scale) { transform().SetLocalScale(scale); }
void PoolElement::SetEulerAngles(const glm::vec3& euler) { transform().SetEulerAngles(euler); }

void PoolElement::DespawnSelf() {
    FrameworkUtility::Guarded([&] {
        if (pool) PoolManager::Instance()->DespawnObject(&transform());
        else rt::GameObject::Destroy(&gameObject());
    });
}

void PoolElement::DespawnSelf(float delay) {
    if (delay <= 0.0f) {
        DespawnSelf();
        return;
    }
    // The epoch captured here is compared when the call fires, so a clone handed out again in the
    // meantime, in a new epoch, is left alone.
    const unsigned life = gameObject().activationEpoch();
    rt::Tweens::DelayedCall(this, delay, rt::Clock::Real, [this, life] {
        if (gameObject().activationEpoch() == life) DespawnSelf();
    });
}
