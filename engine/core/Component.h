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
    // map markers): they get Created, Enabled, Disabled, Destroyed and
    // TriggerEntered, but no Begin, step, frame or app hooks. Call it from
    // the constructor. Without it a component that overrides none of the
    // step and frame hooks still costs nothing per frame: see below.
    void SkipPerFrameHooks() { perFrameHooks_ = false; }

    virtual void Created() {}
    virtual void Enabled() {}
    virtual void Begin() {}
    // The bodies of these three are the "not overridden" case: each notes
    // that this component has nothing to do in that pass, and the runtime
    // stops visiting it there. Renderers, colliders and UI parts, most of the
    // objects in a scene, so drop out of every pass after their first frame.
    virtual void PhysicsStep();
    virtual void Frame();
    virtual void AfterFrame();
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
    bool perFrameHooks_ = true;
    // Passes (a Lifecycle::Bit each) whose hook turned out not overridden.
    unsigned idlePasses_ = 0;
    int liveIndex_ = -1;  // in the live list; -1 while off it
    int passIndex_[3] = {-1, -1, -1};  // in each pass list, by Lifecycle::Pass
    int pendingIndex_ = -1;
};

}  // namespace rt
