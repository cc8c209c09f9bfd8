/*
 * Keeps a scene's objects in an owning array whose order may change, with each object storing its
 * own index so removal needs no search.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace rt {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& object : objects_)
        if (!object->transform().parent()) out.push_back(object.get());
    return out;
}

void Scene::Add(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Remove(GameObject* object) {
    const std::size_t index = object->sceneIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    // The last object fills the gap: removing index 0 of [a, b, c] leaves [c, b]. Skipped when the
    // last one goes, as its slot is already null.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
    owned->scene_ = nullptr;
    return owned;
}

void Scene::SetLoaded(bool loaded) { loaded_ = loaded; }

}  // namespace rt
