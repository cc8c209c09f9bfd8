/*
 * Builds scenes from registered builders and makes them the active one, either at once or through
 * a queue that Update advances. Both routes go through Build and then Activate, which destroys the
 * old scene's objects before the new ones can become active. The persistent scene is left alone
 * until UnloadAll.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace rt {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Main")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    active_->SetLoaded(true);
    persistent_->SetLoaded(true);
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

std::unique_ptr<Scene> SceneManager::Build(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        // An unknown name still yields an empty scene, which replaces the active one like any
        // other.
        Log::Error("Scene '{}' is not registered", name);
        return scene;
    }
    // Saved rather than reset to null, so a build nested inside a builder hands the creation
    // target back to the outer scene.
    Scene* previous = building_;
    building_ = scene.get();
    it->second(*scene);
    building_ = previous;
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    // The old scene goes first, hooks and all.
    DestroyAll(*active_);
    active_ = std::move(scene);
    active_->SetLoaded(true);
    // Has to follow SetLoaded: objects of an unloaded scene count as inactive.
    for (GameObject* root : active_->roots()) root->RefreshActiveInHierarchy();
}

void SceneManager::LoadScene(const std::string& name) { Activate(Build(name)); }

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    pending_.push_back({load, nullptr});
    return load;
}

void SceneManager::Update() {
    for (std::size_t i = 0; i < pending_.size();) {
        Pending& p = pending_[i];
        if (!p.scene) {
            // Built in one frame after the request: the builders only wire
            // objects, so there is nothing worth spreading over frames.
            p.scene = Build(p.load->name);
            p.load->progress = 0.9f;
        }
        if (p.load->allowSceneActivation) {
            // Both are moved out and the entry erased before Activate, because hooks run there may
            // request another load and reallocate pending_, leaving p dangling.
            std::shared_ptr<SceneLoad> load = p.load;
            std::unique_ptr<Scene> scene = std::move(p.scene);
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            Activate(std::move(scene));
            load->progress = 1.0f;
            load->isDone = true;
            continue;
        }
        ++i;
    }
}

void SceneManager::MoveToScene(GameObject* object, Scene& target) {
    if (object->scene() == &target) return;
    std::vector<Transform*> subtree;
    object->GetComponentsInChildren(subtree, true);
    for (Transform* t : subtree) {
        GameObject* moved = &t->gameObject();
        target.Add(moved->scene()->Remove(moved));
    }
}

void SceneManager::DestroyAll(Scene& scene) {
    Lifecycle& lifecycle = Runtime::Get().lifecycle();
    // Hooks may create objects here during teardown, so the roots are gathered again until none
    // are left.
    while (!scene.objects().empty())
        for (GameObject* root : scene.roots()) lifecycle.DestroyNow(root);
}

void SceneManager::UnloadAll() {
    DestroyAll(*active_);
    DestroyAll(*persistent_);
    for (Pending& p : pending_)
        if (p.scene) DestroyAll(*p.scene);
    pending_.clear();
}

}  // namespace rt
