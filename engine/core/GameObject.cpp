/*
 * Builds scene objects, ties components to them and keeps their active state in step with the
 * hierarchy. Creation, SetActive and a move to the persistent scene all end in
 * RefreshActiveInHierarchy, which tells the lifecycle of a change and then walks down to the
 * children. Destruction is only queued here.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"

namespace rt {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go in reverse order so the Transform, which others may
    // read while going away, is the last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    // A parent must already belong to a scene, since its scene pointer is dereferenced.
    Scene& scene = parent ? *parent->gameObject().scene() : Runtime::Get().scenes().creationTarget();
    scene.Add(std::move(owned));
    if (parent) object->transform_->SetParent(parent, false);
    object->RefreshActiveInHierarchy();
    return object;
}

void GameObject::Destroy(GameObject* object) {
    if (object && !object->destroying_) Runtime::Get().lifecycle().QueueDestroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    GameObject* root = &object->transform().root()->gameObject();
    Runtime::Get().scenes().MoveToScene(root, Runtime::Get().scenes().persistent());
    root->RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // Set before the lifecycle hears of the component, because transform() and
    // isActiveAndEnabled() dereference it unchecked.
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) Runtime::Get().lifecycle().ComponentAttached(added);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    // A root takes its state from its scene, so it stays inactive until that scene counts as
    // loaded.
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : (scene_ && scene_->loaded());
    const bool now = activeSelf_ && parentActive && !destroying_;
    // Stopping here also spares the subtree, whose inherited state has not changed.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Lifecycle& lifecycle = Runtime::Get().lifecycle();
    if (now) {
        lifecycle.ObjectActivated(*this);
    } else {
        // Raised before the lifecycle call, so whatever that call runs already sees the new epoch.
        ++activationEpoch_;
        lifecycle.ObjectDeactivated(*this);
    }
    // Children copy in order; a hook above may have reparented one.
    const std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

}  // namespace rt
