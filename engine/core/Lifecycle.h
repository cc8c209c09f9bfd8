#pragma once

#include "engine/core/Handle.h"

#include <vector>

namespace rt {

class Component;
class GameObject;

// Calls the components' hooks. Only components that are active and enabled
// are on the active list, so parked objects (pooled clones, hidden screens)
// cost nothing per frame. Each pass walks the list as it was when the pass
// began: a component that joins during a pass starts with the next one, after
// its Begin.
class Lifecycle {
public:
    void RunPhysicsStep();
    void RunFrame();
    void RunAfterFrame();

    void SendTriggerEntered(GameObject& target, Component& other);
    void SendAppPaused(bool paused);
    void SendFocus(bool focused);
    void SendQuitting();

    // Destroys everything marked since the last call (end of frame).
    void FlushDestroyed();
    void QueueDestroy(GameObject* object);
    // Destroys at once, hooks included; used when a scene is unloaded.
    void DestroyNow(GameObject* object);

    // Called by GameObject and Component when activation changes.
    void ObjectActivated(GameObject& object);
    void ObjectDeactivated(GameObject& object);
    void ComponentAttached(Component& component);
    void ComponentEnabledChanged(Component& component);

    std::size_t activeCount() const { return active_.size() - holes_; }

private:
    template <typename Hook>
    void RunPass(Hook hook);
    void FlushBegins();
    void Enable(Component& component);
    void Disable(Component& component);
    void Enlist(Component& component);
    void Delist(Component& component);
    void Compact();
    void MarkDestroying(GameObject& object);
    void DestroyTree(GameObject* object);

    std::vector<Component*> active_;
    std::vector<Component*> pendingBegin_;
    std::vector<HandleRegistry::Id> destroyQueue_;
    std::size_t holes_ = 0;
};

}  // namespace rt
