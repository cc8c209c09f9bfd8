/*
 * Keeps a component's enabled state and its record of passes with nothing to do: each default hook
 * sets its own pass bit, so an override that calls the base version marks itself idle too.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"

namespace rt {

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy() && !gameObject_->destroying();
}

void Component::PhysicsStep() { idlePasses_ |= Lifecycle::Bit(Lifecycle::kStepPass); }
void Component::Frame() { idlePasses_ |= Lifecycle::Bit(Lifecycle::kFramePass); }
void Component::AfterFrame() { idlePasses_ |= Lifecycle::Bit(Lifecycle::kAfterFramePass); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes.
    if (gameObject_->activeInHierarchy()) Runtime::Get().lifecycle().ComponentEnabledChanged(*this);
}

}  // namespace rt
