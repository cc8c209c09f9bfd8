#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/pool/SpawnPool.h"
#include "game/foundation/IPoolHandler.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The base of every pooled component: it knows the pool that owns its clone
// and can give itself back, at once or after a delay of real time.
class PoolElement : public rt::Component, public IPoolHandler {
public:
    // The spawn pool that owns this clone; empty for an object that was
    // not spawned from a pool (or whose pool has gone).
    rt::Ref<rt::SpawnPool> pool;

    void OnSpawned() override {}
    void OnDespawned() override {}
    virtual void SetPosition(const glm::vec3& position);
    virtual void SetRotation(const glm::quat& rotation);
    virtual void SetScale(const glm::vec3& scale);
    virtual void SetEulerAngles(const glm::vec3& euler);

    void AssignSelf(rt::SpawnPool* owner) { pool = owner; }
    // Back to the pool (through the pool manager), or destroyed when no
    // pool owns it. Failures are logged, never thrown.
    void DespawnSelf();
    // After `delay` seconds of real time, unaffected by slow motion; at once
    // when `delay` <= 0. A pending despawn lapses if the clone is given back
    // and handed out again before it fires, so it never cuts a later life short.
    void DespawnSelf(float delay);
};
