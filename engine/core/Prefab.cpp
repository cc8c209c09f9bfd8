#include "engine/core/Prefab.h"

#include "engine/core/Runtime.h"

namespace rt {

namespace {
// Built under an inactive holder, a copy is complete and wired before any of
// its hooks run, whatever order the builder adds things in.
Transform* StagingArea() {
    static Ref<GameObject> staging;
    if (!staging) {
        GameObject* holder = GameObject::Create("Prefab staging");
        GameObject::DontDestroyOnLoad(holder);
        holder->SetActive(false);
        staging = holder;
    }
    return &staging->transform();
}
}  // namespace

GameObject* Prefab::Instantiate(Transform* parent, bool active) const {
    GameObject* root = builder_(StagingArea());
    if (!root) return nullptr;
    if (!active) root->SetActive(false);
    if (parent) {
        root->transform().SetParent(parent, false);
    } else {
        SceneManager& scenes = Runtime::Get().scenes();
        scenes.MoveToScene(root, scenes.creationTarget());
        root->transform().SetParent(nullptr, false);
    }
    return root;
}

GameObject* Prefab::Instantiate(const glm::vec3& position, const glm::quat& rotation, Transform* parent,
                                bool active) const {
    GameObject* root = Instantiate(parent, false);
    if (!root) return nullptr;
    root->transform().SetPositionAndRotation(position, rotation);
    root->SetActive(active);
    return root;
}

}  // namespace rt
