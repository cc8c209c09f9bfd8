/*
 * Hands out clones of templates and takes them back, creating one only when no idle clone of that
 * template is left. clones_ remembers each clone's template, starting pose and state under a key
 * made from its handle, while spawned_ and idle_ list the clones by where they are now. Spawning
 * goes from TakeIdle or Create through placing and activation to Notify, and Despawn runs the
 * other way. A clone's spawnedIndex must match its slot in spawned_, which is what lets Despawn
 * remove it without a search.
 */
#include "engine/pool/SpawnPool.h"

#include "engine/core/Log.h"
#include "engine/pool/IPoolable.h"

namespace rt {

std::uint64_t SpawnPool::KeyOf(const GameObject& object) {
    const HandleRegistry::Id id = object.handleId();
    // Index in the high half, generation in the low: index 3 with generation 2 gives 12884901890.
    // Ids that share an index but differ in generation thus get different keys.
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

Transform& SpawnPool::Holder() {
    // Made on first use, and again if the earlier holder has been destroyed. It is inactive so
    // that what is parked under it stays inactive too.
    if (!holder_) {
        GameObject* holder = GameObject::Create("Despawned", &transform());
        holder->SetActive(false);
        holder_ = holder;
    }
    return holder_->transform();
}

Transform* SpawnPool::Spawn(const Prefab* prefab, Transform* parent) {
    return SpawnClone(prefab, nullptr, nullptr, parent);
}

Transform* SpawnPool::Spawn(const Prefab* prefab, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent) {
    return SpawnClone(prefab, &position, &rotation, parent);
}

Transform* SpawnPool::SpawnClone(const Prefab* prefab, const glm::vec3* position, const glm::quat* rotation,
                                 Transform* parent) {
    if (!prefab) return nullptr;
    GameObject* object = TakeIdle(prefab);
    if (!object) object = Create(prefab);
    if (!object) return nullptr;

    const std::uint64_t key = KeyOf(*object);
    Clone& clone = clones_[key];
    clone.spawned = true;
    // The size before the push is the slot the push is about to fill.
    clone.spawnedIndex = spawned_.size();
    spawned_.push_back({object, key});

    // Placed while inactive, so its hooks run once, with the final pose.
    Transform& t = object->transform();
    t.SetParent(parent ? parent : &transform(), false);
    if (position) {
        t.SetPositionAndRotation(*position, *rotation);
    } else {
        // A reused clone may have been moved while it was out, so the pose recorded in Create is
        // put back.
        t.SetLocalPosition(clone.position);
        t.SetLocalRotation(clone.rotation);
    }
    object->SetActive(true);
    Notify(*object, true, true);
    return &t;
}

GameObject* SpawnPool::TakeIdle(const Prefab* prefab) {
    auto found = idle_.find(prefab);
    if (found == idle_.end()) return nullptr;
    std::vector<Ref<GameObject>>& idle = found->second;
    // Takes the most recently parked clone first and drops entries whose object has since been
    // destroyed.
    while (!idle.empty()) {
        GameObject* object = idle.back().get();
        idle.pop_back();
        if (object) return object;
    }
    return nullptr;
}

GameObject* SpawnPool::Create(const Prefab* prefab) {
    GameObject* object = prefab->Instantiate(&Holder(), false);
    if (!object) {
        Log::Error("SpawnPool: the template {} built nothing", prefab->name());
        return nullptr;
    }
    // The new record starts as not spawned; SpawnClone or Preload decides where the clone goes
    // next.
    Clone& clone = clones_[KeyOf(*object)];
    clone.prefab = prefab;
    clone.position = object->transform().localPosition();
    clone.rotation = object->transform().localRotation();
    return object;
}

bool SpawnPool::IsSpawned(const Transform* clone) const {
    if (!clone) return false;
    const auto found = clones_.find(KeyOf(clone->gameObject()));
    return found != clones_.end() && found->second.spawned;
}

bool SpawnPool::Despawn(Transform* cloneTransform) {
    if (!cloneTransform) return false;
    GameObject& object = cloneTransform->gameObject();
    const auto found = clones_.find(KeyOf(object));
    if (found == clones_.end() || !found->second.spawned) return false;
    Clone& clone = found->second;
    // Updated before the hooks run: an OnDespawned that despawns the same clone again gets false
    // instead of recursing.
    clone.spawned = false;
    RemoveSpawned(clone.spawnedIndex);

    const Ref<GameObject> alive = &object;
    Notify(object, false, true);
    // A hook may have destroyed the clone; it then counts as given back but is not parked.
    if (!alive) return true;
    object.SetActive(false);
    object.transform().SetParent(&Holder(), false);
    idle_[clone.prefab].push_back(&object);
    return true;
}

// Fills the gap with the last entry instead of shifting the rest. With four clones out, removing
// slot 1 moves the entry from slot 3 there, sets that clone's spawnedIndex to 1 and leaves three.
void SpawnPool::RemoveSpawned(std::size_t index) {
    if (index + 1 != spawned_.size()) {
        spawned_[index] = spawned_.back();
        clones_[spawned_[index].key].spawnedIndex = index;
    }
    spawned_.pop_back();
}

// Works from the end until the list is empty, so clones that hooks spawn meanwhile are taken back
// as well.
void SpawnPool::DespawnAll() {
    while (!spawned_.empty()) {
        // A copy, because the key is still needed after the entry has been popped.
        const Spawned last = spawned_.back();
        if (GameObject* object = last.object.get()) {
            Despawn(&object->transform());
        } else {
            // Destroyed while out (with a parent that went away): forget it.
            spawned_.pop_back();
            clones_.erase(last.key);
        }
    }
}

void SpawnPool::Preload(const Prefab* prefab, int count) {
    if (!prefab) return;
    // Adds to the clones already idle: two calls with 5 make ten. A count of zero or less makes
    // none.
    for (int i = 0; i < count; ++i)
        if (GameObject* object = Create(prefab)) idle_[prefab].push_back(object);
}

int SpawnPool::spawnedCount() const {
    int count = 0;
    for (const Spawned& spawned : spawned_)
        if (spawned.object) ++count;
    return count;
}

int SpawnPool::idleCount(const Prefab* prefab) const {
    const auto found = idle_.find(prefab);
    if (found == idle_.end()) return 0;
    int count = 0;
    for (const Ref<GameObject>& object : found->second)
        if (object) ++count;
    return count;
}

void SpawnPool::Notify(GameObject& object, bool spawned, bool root) {
    // An inactive object ends the walk here, so nothing below it is notified either.
    if (!object.activeSelf()) return;
    // The root is itself in clones_, so the root flag exempts it from this test.
    if (!root && clones_.contains(KeyOf(object))) return;  // a clone of its own
    const Ref<GameObject> alive = &object;
    // Hooks may add components or children; walk by index.
    for (std::size_t i = 0; alive && i < object.components().size(); ++i) {
        auto* poolable = dynamic_cast<IPoolable*>(object.components()[i].get());
        if (!poolable) continue;
        if (spawned) poolable->OnSpawned();
        else poolable->OnDespawned();
    }
    for (std::size_t i = 0; alive && i < object.transform().children().size(); ++i)
        Notify(object.transform().children()[i]->gameObject(), spawned, false);
}

}  // namespace rt
