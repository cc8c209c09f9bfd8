#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rt {

// Keeps clones of templates for reuse. A clone is made once, then handed
// out (Spawn) and given back (Despawn) again and again: a despawned clone is
// deactivated and parked under the pool's inactive holder, so it costs
// nothing per frame, and no object is created or destroyed once every
// template has been spawned as often at once as the game needs.
//
// A spawned clone without a parent sits under the pool's own object, so it
// lives in the pool's scene. Spawning places the clone while it is still
// inactive, activates it (its hooks see the final pose), then tells its
// IPoolable components; despawning tells them first, then parks it. The
// notifications reach the clone's active components, but not the clones of
// this pool that sit below it (they have their own spawn and despawn).
class SpawnPool final : public Component {
public:
    SpawnPool() = default;
    ~SpawnPool() override = default;

    // At the template's own local pose under `parent`.
    Transform* Spawn(const Prefab* prefab, Transform* parent = nullptr);
    // At a world position and rotation under `parent`.
    Transform* Spawn(const Prefab* prefab, const glm::vec3& position, const glm::quat& rotation,
                     Transform* parent = nullptr);
    // Whether `clone` is a clone of this pool that is handed out now.
    bool IsSpawned(const Transform* clone) const;
    // Gives a clone back; false (and nothing done) when it is not one of
    // this pool's spawned clones.
    bool Despawn(Transform* clone);
    void DespawnAll();
    // Makes idle clones up front so that the first spawns create nothing.
    void Preload(const Prefab* prefab, int count);

    int spawnedCount() const;
    int idleCount(const Prefab* prefab) const;

private:
    struct Clone {
        const Prefab* prefab = nullptr;
        glm::vec3 position{0.0f};  // the template's own local pose
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool spawned = false;
        std::size_t spawnedIndex = 0;
    };
    struct Spawned {
        Ref<GameObject> object;
        std::uint64_t key = 0;
    };

    static std::uint64_t KeyOf(const GameObject& object);
    Transform* SpawnClone(const Prefab* prefab, const glm::vec3* position, const glm::quat* rotation,
                          Transform* parent);
    GameObject* TakeIdle(const Prefab* prefab);
    GameObject* Create(const Prefab* prefab);
    Transform& Holder();
    void RemoveSpawned(std::size_t index);
    void Notify(GameObject& object, bool spawned, bool root);

    Ref<GameObject> holder_;
    std::unordered_map<std::uint64_t, Clone> clones_;
    std::unordered_map<const Prefab*, std::vector<Ref<GameObject>>> idle_;
    std::vector<Spawned> spawned_;
};

}  // namespace rt
