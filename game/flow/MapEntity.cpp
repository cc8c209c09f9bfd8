#include "game/flow/MapEntity.h"

#include "engine/core/Random.h"
#include "game/foundation/PoolManager.h"
#include "game/runner/PlayerEntity.h"

#include <glm/gtc/quaternion.hpp>

void MapEntity::OnSpawn() {
    PoolManager* pool = PoolManager::Instance();
    // Facing back along the road, towards the crowd that comes to take them.
    const glm::quat facingBack = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
    cachedPlayerEntityList.reserve(cachedPlayerEntityList.size() + entityTempTFList.size());
    for (const rt::Ref<EntityTemp>& marker : entityTempTFList) {
        if (!marker) continue;
        rt::Transform* clone =
            pool->SpawnObject(PoolType::Player_Entity, marker->transform().position(), facingBack, nullptr);
        PlayerEntity* entity = clone ? clone->gameObject().GetComponent<PlayerEntity>() : nullptr;
        if (!entity) continue;
        entity->SetSize(rt::Random::Range(0.5f, 0.85f), 0.0f);
        entity->Grayscale();
        entity->gameObject().SetActive(true);
        cachedPlayerEntityList.push_back(entity);
    }
}

void MapEntity::OnDespawn() {
    PoolManager* pool = PoolManager::Instance();
    for (const rt::Ref<PlayerEntity>& entity : cachedPlayerEntityList) {
        // One that died has gone back to the pool already; parked, it is inactive.
        if (entity && entity->gameObject().activeInHierarchy()) pool->DespawnObject(&entity->transform());
    }
}
