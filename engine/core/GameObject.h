#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Scene;

// A scene object: a name, a tag, a physics layer, an active flag and its
// components, the first of which is always its Transform.
//
// What may change while the frame walks the objects, and when it shows:
//   add a component      its Created/Enabled run at once if the object is active;
//                        its first step or frame comes in the next pass.
//   activate/deactivate  hooks run at once, top-down through the subtree; a
//                        deactivated component gets no further hooks this frame.
//   destroy              marked at once (no more hooks), removed at the end of
//                        the frame; handles read as empty from then on.
//   reparent             takes effect at once.
class GameObject final : public Object {
public:
    // Creates an active object in the scene being built (or the active scene),
    // or under `parent` in the parent's scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; children go with it.
    static void Destroy(GameObject* object);
    // Moves the object's root into the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Changes every time the object leaves the active hierarchy; routines and
    // tweens bound to it compare it to know their owner went away.
    unsigned activationEpoch() const { return activationEpoch_; }
    bool destroying() const { return destroying_; }

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend class Transform;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);

public:
    // Re-derives activeInHierarchy from the parent (or the scene) after a
    // move; runs the hooks when it changes. Called by the runtime.
    void RefreshActiveInHierarchy();

private:

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    unsigned activationEpoch_ = 0;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::size_t sceneIndex_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* found = GetComponent<T>()) return found;
    for (const Transform* child : transform_->children())
        if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const Transform* child : transform_->children())
        child->gameObject().GetComponentsInChildren(out, includeInactive);
}

}  // namespace rt
