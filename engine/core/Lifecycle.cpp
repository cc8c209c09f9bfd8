#include "engine/core/Lifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace rt {

namespace {
bool Live(const Component* c) { return c && c->isActiveAndEnabled(); }
}  // namespace

// A component is on the active list exactly while it is active, enabled and
// wants per-frame hooks; leaving clears its slot (and its pending Begin) in
// place, so both lists only ever hold live components or holes.
void Lifecycle::Enlist(Component& c) {
    if (c.inActiveList_ || !c.perFrameHooks_ || c.gameObject_->destroying_) return;
    c.inActiveList_ = true;
    c.activeIndex_ = static_cast<int>(active_.size());
    active_.push_back(&c);
    if (!c.begun_) {
        c.pendingIndex_ = static_cast<int>(pendingBegin_.size());
        pendingBegin_.push_back(&c);
    }
}

void Lifecycle::Delist(Component& c) {
    if (!c.inActiveList_) return;
    c.inActiveList_ = false;
    active_[static_cast<std::size_t>(c.activeIndex_)] = nullptr;
    c.activeIndex_ = -1;
    ++holes_;
    if (c.pendingIndex_ >= 0) {
        pendingBegin_[static_cast<std::size_t>(c.pendingIndex_)] = nullptr;
        c.pendingIndex_ = -1;
    }
}

void Lifecycle::Compact() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (Component* c : active_) {
        if (!c) continue;
        c->activeIndex_ = static_cast<int>(out);
        active_[out++] = c;
    }
    active_.resize(out);
    holes_ = 0;
}

void Lifecycle::FlushBegins() {
    // Begin may activate more components; they join this same flush.
    for (std::size_t i = 0; i < pendingBegin_.size(); ++i) {
        Component* c = pendingBegin_[i];
        if (!c) continue;
        c->pendingIndex_ = -1;
        if (c->begun_ || !Live(c)) continue;
        c->begun_ = true;
        c->Begin();
    }
    pendingBegin_.clear();
}

template <typename Hook>
void Lifecycle::RunPass(Hook hook) {
    FlushBegins();
    // Listed means active, enabled, begun and not about to be destroyed:
    // anything else has left the list already, so a slot needs no checks.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = active_[i]) hook(*c);
}

void Lifecycle::RunPhysicsStep() {
    Time::SetInPhysicsStep(true);
    RunPass([](Component& c) { c.PhysicsStep(); });
    Time::SetInPhysicsStep(false);
}

void Lifecycle::RunFrame() { RunPass([](Component& c) { c.Frame(); }); }

void Lifecycle::RunAfterFrame() { RunPass([](Component& c) { c.AfterFrame(); }); }

void Lifecycle::SendTriggerEntered(GameObject& target, Component& other) {
    if (!target.activeInHierarchy() || target.destroying()) return;
    const std::size_t count = target.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = target.components()[i].get();
        if (Live(c)) c->TriggerEntered(other);
    }
}

void Lifecycle::SendAppPaused(bool paused) {
    RunPass([paused](Component& c) { paused ? c.AppPaused() : c.AppResumed(); });
}

void Lifecycle::SendFocus(bool focused) {
    RunPass([focused](Component& c) { focused ? c.FocusGained() : c.FocusLost(); });
}

void Lifecycle::SendQuitting() { RunPass([](Component& c) { c.Quitting(); }); }

void Lifecycle::Enable(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    Enlist(c);
    c.Enabled();
}

void Lifecycle::Disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    Delist(c);
    c.Disabled();
}

void Lifecycle::ObjectActivated(GameObject& object) {
    // Index loop: a hook may add components to this very object.
    for (std::size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
        Component& c = *object.components_[i];
        if (!c.created_) {
            c.created_ = true;
            c.Created();
        }
        if (c.enabled_ && object.activeInHierarchy_) Enable(c);
    }
}

void Lifecycle::ObjectDeactivated(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) Disable(*object.components_[i]);
}

void Lifecycle::ComponentAttached(Component& c) {
    if (!c.created_) {
        c.created_ = true;
        c.Created();
    }
    if (c.enabled_ && c.gameObject_->activeInHierarchy_) Enable(c);
}

void Lifecycle::ComponentEnabledChanged(Component& c) {
    if (c.enabled_) {
        Enable(c);
    } else {
        Disable(c);
    }
}

void Lifecycle::QueueDestroy(GameObject* object) {
    // No more hooks for the subtree from now on; Disabled and Destroyed come
    // when the frame ends.
    MarkDestroying(*object);
    destroyQueue_.push_back(object->handleId());
}

void Lifecycle::MarkDestroying(GameObject& object) {
    object.destroying_ = true;
    for (auto& c : object.components_) Delist(*c);
    for (Transform* child : object.transform().children()) MarkDestroying(child->gameObject());
}

void Lifecycle::FlushDestroyed() {
    // Destroyed hooks may destroy more; those go in this same flush.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // A child queued with its parent may be gone with it already.
        if (auto* object = static_cast<GameObject*>(HandleRegistry::Resolve(destroyQueue_[i]))) DestroyTree(object);
    }
    destroyQueue_.clear();
    Compact();
}

void Lifecycle::DestroyNow(GameObject* object) {
    object->destroying_ = true;
    DestroyTree(object);
}

void Lifecycle::DestroyTree(GameObject* object) {
    // Children first, so a parent's Destroyed hook never sees a half-gone child.
    while (!object->transform().children().empty()) {
        GameObject* child = &object->transform().children().back()->gameObject();
        child->destroying_ = true;
        DestroyTree(child);
    }
    if (object->activeInHierarchy_) {
        object->activeInHierarchy_ = false;
        ++object->activationEpoch_;
        ObjectDeactivated(*object);
    }
    for (auto& c : object->components_)
        if (c->created_) c->Destroyed();
    // Freed here; its Transform unlinks it from its parent.
    object->scene_->Remove(object).reset();
}

}  // namespace rt
