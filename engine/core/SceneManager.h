#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rt {

// A load in progress. The new scene is built while the old one keeps
// running; progress stops at 0.9 until activation is allowed, then the new
// scene replaces the active one and isDone turns true.
struct SceneLoad {
    std::string name;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// Scenes are registered builders. One scene is active; a second one, always
// loaded, holds the objects that survive scene loads.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return builders_.contains(name); }

    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    // Where GameObject::Create puts new root objects right now.
    Scene& creationTarget() { return building_ ? *building_ : *active_; }

    // Builds and activates at once.
    void LoadScene(const std::string& name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Advances background loads; the frame loop calls it once per frame.
    void Update();

    // An active and enabled component of type T in the loaded scenes.
    template <typename T>
    T* FindComponent() const;
    template <typename T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const;

    // Moves an object and its subtree into `target`; parenting is the caller's.
    void MoveToScene(GameObject* object, Scene& target);

    // Tears everything down (hooks included); the runtime's last act.
    void UnloadAll();

private:
    std::unique_ptr<Scene> Build(const std::string& name);
    void Activate(std::unique_ptr<Scene> scene);
    static void DestroyAll(Scene& scene);

    struct Pending {
        std::shared_ptr<SceneLoad> load;
        std::unique_ptr<Scene> scene;
    };

    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    std::vector<Pending> pending_;
};

template <typename T>
T* SceneManager::FindComponent() const {
    for (const Scene* scene : {persistent_.get(), active_.get()})
        for (const auto& object : scene->objects())
            if (object->activeInHierarchy() && !object->destroying())
                if (auto* found = object->GetComponent<T>(); found && found->enabled()) return found;
    return nullptr;
}

template <typename T>
void SceneManager::FindComponents(std::vector<T*>& out, bool includeInactive) const {
    for (const Scene* scene : {persistent_.get(), active_.get()})
        for (const auto& object : scene->objects())
            if ((includeInactive || object->activeInHierarchy()) && !object->destroying())
                object->GetComponents(out);
}

}  // namespace rt
