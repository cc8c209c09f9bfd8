#include "engine/core/Lifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace rt {

namespace {
bool Live(const Component* c) { return c && c->isActiveAndEnabled(); }
}  // namespace

int& Lifecycle::LiveIndex(Component& c) { return c.liveIndex_; }
int& Lifecycle::PassIndex(Component& c, Pass pass) { return c.passIndex_[pass]; }

void Lifecycle::Slots::Add(Component& c) {
    indexOf_(c) = static_cast<int>(items_.size());
    items_.push_back(&c);
}

void Lifecycle::Slots::Remove(Component& c) {
    int& index = indexOf_(c);
    if (index < 0) return;
    items_[static_cast<std::size_t>(index)] = nullptr;
    index = -1;
    ++holes_;
}

void Lifecycle::Slots::Compact() {
    // Squeezing renumbers every component behind the first hole, a write into
    // each of them; a pass skips a hole for the price of a null test. So the
    // holes wait until they are a quarter of the list: a crowd that loses a
    // member every few frames does not renumber thousands of components each time.
    if (holes_ == 0 || holes_ * 4 < items_.size()) return;
    std::size_t out = 0;
    for (Component* c : items_) {
        if (!c) continue;
        indexOf_(*c) = static_cast<int>(out);
        items_[out++] = c;
    }
    items_.resize(out);
    holes_ = 0;
}

// A component is on the live list exactly while it is active, enabled and
// wants per-frame hooks, and on a pass list while it is live and that pass's
// hook has not yet shown itself idle; leaving clears its slots (and its
// pending Begin) in place, so the lists only ever hold live components or holes.
void Lifecycle::Enlist(Component& c) {
    if (c.liveIndex_ >= 0 || !c.perFrameHooks_ || c.gameObject_->destroying_) return;
    live_.Add(c);
    for (int pass = 0; pass < kPassCount; ++pass)
        if (!(c.idlePasses_ & Bit(static_cast<Pass>(pass)))) passes_[pass].Add(c);
    if (!c.begun_) {
        c.pendingIndex_ = static_cast<int>(pendingBegin_.size());
        pendingBegin_.push_back(&c);
    }
}

void Lifecycle::Delist(Component& c) {
    if (c.liveIndex_ < 0) return;
    live_.Remove(c);
    for (Slots& pass : passes_) pass.Remove(c);
    if (c.pendingIndex_ >= 0) {
        pendingBegin_[static_cast<std::size_t>(c.pendingIndex_)] = nullptr;
        c.pendingIndex_ = -1;
    }
}

void Lifecycle::Compact() {
    live_.Compact();
    for (Slots& pass : passes_) pass.Compact();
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
void Lifecycle::RunPass(Pass pass, Hook hook) {
    FlushBegins();
    // Listed means active, enabled, begun and not about to be destroyed:
    // anything else has left the list already, so a slot needs no checks.
    Slots& list = passes_[pass];
    const std::size_t count = list.extent();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c) continue;
        hook(*c);
        if (c->idlePasses_ & Bit(pass)) list.Remove(*c);
    }
}

template <typename Hook>
void Lifecycle::RunAppEvent(Hook hook) {
    FlushBegins();
    const std::size_t count = live_.extent();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = live_[i]) hook(*c);
}

void Lifecycle::RunPhysicsStep() {
    Time::SetInPhysicsStep(true);
    RunPass(kStepPass, [](Component& c) { c.PhysicsStep(); });
    Time::SetInPhysicsStep(false);
}

void Lifecycle::RunFrame() { RunPass(kFramePass, [](Component& c) { c.Frame(); }); }

void Lifecycle::RunAfterFrame() { RunPass(kAfterFramePass, [](Component& c) { c.AfterFrame(); }); }

void Lifecycle::SendTriggerEntered(GameObject& target, Component& other) {
    if (!target.activeInHierarchy() || target.destroying()) return;
    const std::size_t count = target.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = target.components()[i].get();
        if (Live(c)) c->TriggerEntered(other);
    }
}

void Lifecycle::SendAppPaused(bool paused) {
    RunAppEvent([paused](Component& c) { paused ? c.AppPaused() : c.AppResumed(); });
}

void Lifecycle::SendFocus(bool focused) {
    RunAppEvent([focused](Component& c) { focused ? c.FocusGained() : c.FocusLost(); });
}

void Lifecycle::SendQuitting() { RunAppEvent([](Component& c) { c.Quitting(); }); }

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
    DestroyTree(object);
}

void Lifecycle::DestroyTree(GameObject* object) {
    // All of the subtree leaves the active hierarchy before any of it is
    // freed, so a Disabled hook that reaches into its children finds them whole.
    DeactivateTree(*object);
    FreeTree(object);
}

void Lifecycle::DeactivateTree(GameObject& object) {
    object.destroying_ = true;
    if (object.activeInHierarchy_) {
        object.activeInHierarchy_ = false;
        ++object.activationEpoch_;
        ObjectDeactivated(object);
    }
    // Children copy in order; a hook above may have reparented one.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) DeactivateTree(child->gameObject());
}

void Lifecycle::FreeTree(GameObject* object) {
    // Children first, so a parent's Destroyed hook never sees a half-gone child.
    while (!object->transform().children().empty()) {
        GameObject* child = &object->transform().children().back()->gameObject();
        // A hook may have put a new child under the dying object.
        DeactivateTree(*child);
        FreeTree(child);
    }
    for (auto& c : object->components_)
        if (c->created_) c->Destroyed();
    // Freed here; its Transform unlinks it from its parent.
    object->scene_->Remove(object).reset();
}

}  // namespace rt
