/*
 * Turns changes to a collider into work for Physics: each setter stores its new value and asks for
 * a reshape or a new filter only while the collider is in the world.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>

namespace rt {

Collider::Collider() = default;

Collider::~Collider() {
    // A collider queued but not yet in the world is listed by Physics too, so both cases must be
    // forgotten.
    if (Physics::Exists() && (inWorld() || pending_)) Physics::Get().Forget(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCollisionGroup(int group) {
    if (group == collisionGroup_) return;
    collisionGroup_ = group;
    if (inWorld() && !body_ && Physics::Exists()) Physics::Get().Refilter(*this);
}

void Collider::ShapeChanged() {
    shapeStale_ = true;
    if (inWorld() && Physics::Exists()) Physics::Get().Queue(*this);
}

void Collider::Enabled() {
    if (Physics::Exists()) Physics::Get().Queue(*this);
}

void Collider::Disabled() {
    if (Physics::Exists()) Physics::Get().Queue(*this);
}

}  // namespace rt
