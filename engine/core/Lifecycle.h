#pragma once

#include "engine/core/Handle.h"

#include <cstddef>
#include <vector>

namespace rt {

class Component;
class GameObject;

// Calls the components' hooks. Only components that are active and enabled
// are on the live list, so parked objects (pooled clones, hidden screens)
// cost nothing per frame. Each of the three per-frame passes (physics step,
// frame, after frame) walks a list of its own, which a component leaves for
// good the first time its hook for that pass turns out not overridden: a
// renderer or a collider is visited once, then never again. Each pass walks
// its list as it was when the pass began: a component that joins during a
// pass starts with the next one, after its Begin.
class Lifecycle {
public:
    enum Pass { kStepPass, kFramePass, kAfterFramePass, kPassCount };
    static constexpr unsigned Bit(Pass pass) { return 1u << pass; }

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

    std::size_t activeCount() const { return live_.size(); }
    // How many components the pass visits now.
    std::size_t passCount(Pass pass) const { return passes_[pass].size(); }

private:
    // A list with holes: a component leaving clears its slot in place, and
    // the holes are squeezed out at the end of a frame once they are many.
    // `IndexOf(component)` is the component's own record of its slot.
    class Slots {
    public:
        using IndexOf = int& (*)(Component&);
        explicit Slots(IndexOf indexOf) : indexOf_(indexOf) {}
        void Add(Component& c);
        void Remove(Component& c);
        void Compact();
        std::size_t size() const { return items_.size() - holes_; }
        std::size_t extent() const { return items_.size(); }
        Component* operator[](std::size_t i) const { return items_[i]; }

    private:
        IndexOf indexOf_;
        std::vector<Component*> items_;
        std::size_t holes_ = 0;
    };

    static int& LiveIndex(Component& c);
    static int& PassIndex(Component& c, Pass pass);
    template <typename Hook>
    void RunPass(Pass pass, Hook hook);
    template <typename Hook>
    void RunAppEvent(Hook hook);
    void FlushBegins();
    void Enable(Component& component);
    void Disable(Component& component);
    void Enlist(Component& component);
    void Delist(Component& component);
    void Compact();
    void MarkDestroying(GameObject& object);
    void DestroyTree(GameObject* object);
    void DeactivateTree(GameObject& object);
    void FreeTree(GameObject* object);

    Slots live_{[](Component& c) -> int& { return LiveIndex(c); }};
    Slots passes_[kPassCount]{Slots{[](Component& c) -> int& { return PassIndex(c, kStepPass); }},
                              Slots{[](Component& c) -> int& { return PassIndex(c, kFramePass); }},
                              Slots{[](Component& c) -> int& { return PassIndex(c, kAfterFramePass); }}};
    std::vector<Component*> pendingBegin_;
    std::vector<HandleRegistry::Id> destroyQueue_;
};

}  // namespace rt
