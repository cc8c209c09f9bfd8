/*
 * Spawns clones and takes them back. A kind is first turned into its template, then the private
 * Spawn draws a clone from one of the two pools and records that pool on the clone's PoolElement,
 * which later uses it to choose between returning and destroying itself. Both pools are made on
 * first use if none was assigned.
 */
#include "game/foundation/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <stdexcept>
#include <string>

void PoolManager::Initiate() { rt::GameObject::DontDestroyOnLoad(&gameObject()); }

const rt::Prefab* PoolManager::TemplateOf(PoolType poolType) const {
    // A missing table, a missing row and a row with a null template all end in the same error and
    // exception.
    const rt::Prefab* prefab = poolAsset ? poolAsset->GetPoolElement(poolType) : nullptr;
    if (!prefab) {
        const std::string message = "Missing pool element of type " + std::string(ToString(poolType));
        rt::Log::Error("{}", message);
        throw std::invalid_argument(message);
    }
    return prefab;
}

rt::SpawnPool& PoolManager::DestroyPool() {
    // Checked on every spawn, so if the pool has gone with its scene, the next spawn makes a new
    // one.
    if (!poolDestroy) poolDestroy = rt::GameObject::Create("PoolDestroy")->AddComponent<rt::SpawnPool>();
    return *poolDestroy;
}

rt::SpawnPool& PoolManager::DontDestroyPool() {
    // Being a child of this manager, whose object outlives scene loads, is what keeps this pool
    // across them.
    if (!poolDontDestroy)
        poolDontDestroy = rt::GameObject::Create("PoolDontDestroy", &transform())->AddComponent<rt::SpawnPool>();
    return *poolDontDestroy;
}

// Position and rotation come as a pair: rotation is dereferenced whenever position is given, so
// pass both or neither.
rt::Transform* PoolManager::Spawn(rt::SpawnPool& owner, const rt::Prefab* prefab, const glm::vec3* position,
                                  const glm::quat* rotation, rt::Transform* parent) {
    if (!prefab) {
        rt::Log::Error("Template is missing");
        return nullptr;
    }
    rt::Transform* clone = position ? owner.Spawn(prefab, *position, *rotation, parent) : owner.Spawn(prefab, parent);
    return AssignPool(clone, &owner);
}

rt::Transform* PoolManager::SpawnObject(PoolType poolType) { return SpawnObject(TemplateOf(poolType)); }

rt::Transform* PoolManager::SpawnObject(PoolType poolType, const glm::vec3& position, const glm::quat& rotation,
                                        rt::Transform* parent) {
    return SpawnObject(TemplateOf(poolType), position, rotation, parent);
}

PoolElement* PoolManager::SpawnPoolElement(PoolType poolType) {
    rt::Transform* clone = SpawnObject(poolType);
    // Null also when the clone carries no PoolElement, although the clone has then been spawned.
    return clone ? clone->gameObject().GetComponent<PoolElement>() : nullptr;
}

PoolElement* PoolManager::SpawnPoolElement(PoolType poolType, const glm::vec3& position, const glm::quat& rotation,
                                           rt::Transform* parent) {
    rt::Transform* clone = SpawnObject(poolType, position, rotation, parent);
    return clone ? clone->gameObject().GetComponent<PoolElement>() : nullptr;
}

rt::Transform* PoolManager::SpawnObject(const rt::Prefab* prefab) {
    return Spawn(DestroyPool(), prefab, nullptr, nullptr, nullptr);
}

rt::Transform* PoolManager::SpawnObject(const rt::Prefab* prefab, const glm::vec3& position,
                                        const glm::quat& rotation) {
    return Spawn(DestroyPool(), prefab, &position, &rotation, nullptr);
}

rt::Transform* PoolManager::SpawnObject(const rt::Prefab* prefab, const glm::vec3& position,
                                        const glm::quat& rotation, rt::Transform* parent) {
    return Spawn(DestroyPool(), prefab, &position, &rotation, parent);
}

rt::Transform* PoolManager::SpawnDontDestroy(const rt::Prefab* prefab) {
    return Spawn(DontDestroyPool(), prefab, nullptr, nullptr, nullptr);
}

// Null and clones without a PoolElement pass straight through, so the result can be returned as it
// is.
rt::Transform* PoolManager::AssignPool(rt::Transform* clone, rt::SpawnPool* owner) {
    if (clone)
        if (auto* element = clone->gameObject().GetComponent<PoolElement>()) element->AssignSelf(owner);
    return clone;
}

void PoolManager::DespawnObject(rt::Transform* clone) {
    if (!clone) return;
    // Asking IsSpawned first keeps the pool from being given a clone it does not count as its own.
    if (poolDestroy && poolDestroy->IsSpawned(clone)) poolDestroy->Despawn(clone);
    else clone->gameObject().SetActive(false);
}

// Leaves the clones of poolDontDestroy alone, and does not create poolDestroy just to empty it.
void PoolManager::DeSpawnAll() {
    if (poolDestroy) poolDestroy->DespawnAll();
}
