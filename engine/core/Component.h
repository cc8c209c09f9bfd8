#pragma once

#include "engine/core/Object.h"

namespace rt {

class GameObject;
class Transform;
class Lifecycle;

// A behaviour attached to a scene object. The runtime calls the hooks below;
// a component overrides the ones it needs. Hook order for one component:
//   Created (once, when its object is first active in the hierarchy)
//   Enabled (every activation) -> Begin (once, before its first step or frame)
//   PhysicsStep / Frame / AfterFrame (while active and enabled)
//   Disabled (every deactivation) -> Destroyed (once, when it goes away)
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: it receives hooks.
    bool isActiveAndEnabled() const;

protected:
    // For components that only hold state or react to others (transforms,
    // renderers, colliders): they get Created, Enabled, Disabled, Destroyed
    // and TriggerEntered, but no Begin, step, frame or app hooks, and cost
    // nothing per frame. Call it from the constructor.
    void SkipPerFrameHooks() { perFrameHooks_ = false; }

    virtual void Created() {}
    virtual void Enabled() {}
    virtual void Begin() {}
    virtual void PhysicsStep() {}
    virtual void Frame() {}
    virtual void AfterFrame() {}
    // `other` is the collider component that entered one of this object's triggers
    // (or whose trigger this object's collider entered).
    virtual void TriggerEntered(Component& other) { (void)other; }
    virtual void AppPaused() {}
    virtual void AppResumed() {}
    virtual void FocusLost() {}
    virtual void FocusGained() {}
    virtual void Quitting() {}
    virtual void Disabled() {}
    virtual void Destroyed() {}

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool begun_ = false;
    bool live_ = false;  // Enabled sent, Disabled not yet
    bool inActiveList_ = false;
    bool perFrameHooks_ = true;
    int activeIndex_ = -1;
    int pendingIndex_ = -1;
};

}  // namespace rt
