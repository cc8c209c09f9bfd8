#pragma once

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/pool/SpawnPool.h"
#include "game/foundation/PoolAsset.h"
#include "game/foundation/PoolElement.h"
#include "game/foundation/PoolType.h"
#include "game/foundation/SceneSingleton.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The game's front to the spawn pools: spawns clones by kind (through the
// pool table) or by template, tells each pooled element its pool, and takes
// clones back. Lives for the whole run.
class PoolManager : public SceneSingleton<PoolManager> {
public:
    // The authored pool table.
    const PoolAsset* poolAsset = nullptr;
    // Clones that belong to the current scene and level. Made in the active
    // scene when none was given.
    rt::Ref<rt::SpawnPool> poolDestroy;
    // Clones that outlive scene loads. Made under this manager when none was given.
    rt::Ref<rt::SpawnPool> poolDontDestroy;

    void Initiate() override;

    // By kind, from poolDestroy. A kind without a row in the table logs an
    // error naming it and throws std::invalid_argument.
    rt::Transform* SpawnObject(PoolType poolType);
    rt::Transform* SpawnObject(PoolType poolType, const glm::vec3& position, const glm::quat& rotation,
                               rt::Transform* parent);
    PoolElement* SpawnPoolElement(PoolType poolType);
    PoolElement* SpawnPoolElement(PoolType poolType, const glm::vec3& position, const glm::quat& rotation,
                                  rt::Transform* parent);

    // By template, from poolDestroy; a missing template logs an error and
    // spawns nothing.
    rt::Transform* SpawnObject(const rt::Prefab* prefab);
    rt::Transform* SpawnObject(const rt::Prefab* prefab, const glm::vec3& position, const glm::quat& rotation);
    rt::Transform* SpawnObject(const rt::Prefab* prefab, const glm::vec3& position, const glm::quat& rotation,
                               rt::Transform* parent);
    // From poolDontDestroy.
    rt::Transform* SpawnDontDestroy(const rt::Prefab* prefab);

    rt::Transform* AssignPool(rt::Transform* clone, rt::SpawnPool* owner);
    // Back to poolDestroy if it handed the clone out; any other clone is
    // only deactivated (so poolDontDestroy's clones stay spawned).
    void DespawnObject(rt::Transform* clone);
    void DeSpawnAll();

private:
    const rt::Prefab* TemplateOf(PoolType poolType) const;
    rt::SpawnPool& DestroyPool();
    rt::SpawnPool& DontDestroyPool();
    rt::Transform* Spawn(rt::SpawnPool& owner, const rt::Prefab* prefab, const glm::vec3* position,
                         const glm::quat* rotation, rt::Transform* parent);
};
