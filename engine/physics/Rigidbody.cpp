/*
 * Wraps one Bullet rigid body that exists from construction, so velocity, mass, drag and
 * constraints can be set before it joins a world. Enabling and disabling only queue the component
 * with Physics, and until the body is in the world the pose getters read the transform. Moves go
 * through the transform, while forces and velocities go straight to the Bullet body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Physics.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace rt {

using bullet::ToBt;
using bullet::ToGlm;

namespace bullet {
// One instance shared by bodies without a solid shape; ApplyMassProperties recognises it by
// address, so it must stay unique.
btCollisionShape& EmptyShape() {
    static btEmptyShape shape;
    return shape;
}
}  // namespace bullet

namespace {
// Our drag divides the velocity by (1 + drag * dt) each step; Bullet's
// damping d keeps (1 - d)^dt of it. Matched at the fixed step.
float DampingFor(float drag) {
    if (drag <= 0.0f) return 0.0f;
    const float dt = Time::kFixedDeltaTime;
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and a step of 0.02, d = 1 -
    // 1.02^-50, about 0.63. The result stays below 1 for finite drag.
    return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

btVector3 Factor(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return {HasConstraint(set, x) ? 0.0f : 1.0f, HasConstraint(set, y) ? 0.0f : 1.0f,
            HasConstraint(set, z) ? 0.0f : 1.0f};
}
}  // namespace

Rigidbody::Rigidbody() {
    // No motion state is passed, so Bullet itself never touches the object's transform; poses are
    // exchanged through the body's world transform.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, &bullet::EmptyShape());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(bullet::kBodyKind);
    // Bullet's default thresholds put slow but moving bodies to sleep.
    body_->setSleepingThresholds(0.1f, 0.1f);
    ApplyMassProperties();
    ApplyDamping();
}

Rigidbody::~Rigidbody() {
    // Physics keeps raw pointers in its body, pending and stale-shape lists, so a body in one of
    // them must be taken out before its memory goes. Physics may already be gone at this point.
    if (Physics::Exists() && (inWorld() || pending_ || shapeStale_)) Physics::Get().Forget(*this);
}

void Rigidbody::Enabled() {
    if (Physics::Exists()) Physics::Get().Queue(*this);
}

void Rigidbody::Disabled() {
    if (Physics::Exists()) Physics::Get().Queue(*this);
}

glm::vec3 Rigidbody::velocity() const { return ToGlm(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    // setLinearVelocity ignores the linear factor, so frozen axes are zeroed here: with X frozen,
    // (3, 1, 0) becomes (0, 1, 0). A zero velocity does not wake a sleeping body.
    body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
    if (velocity != glm::vec3(0.0f)) body_->activate();
}

glm::vec3 Rigidbody::angularVelocity() const { return ToGlm(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    body_->setAngularVelocity(ToBt(radiansPerSecond) * body_->getAngularFactor());
    if (radiansPerSecond != glm::vec3(0.0f)) body_->activate();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    ApplyMassProperties();
    // Forced, because Bullet ignores a plain activate() on a kinematic body.
    body_->activate(true);
    // Set free, it starts from where its transform has led it.
    if (!kinematic_ && inWorld()) Physics::Get().PlaceBody(*this, true);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    int flags = body_->getFlags();
    // The flag stops the world from giving the body its own gravity when it is added or when world
    // gravity changes; the body's present gravity still has to be set separately below.
    body_->setFlags(use ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    const btVector3 gravity = Physics::Exists() ? ToBt(Physics::Get().gravity()) : btVector3(0, -9.81f, 0);
    body_->setGravity(use ? gravity : btVector3(0, 0, 0));
    body_->activate();
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    if (inWorld()) Physics::Get().Refilter(*this);
}

void Rigidbody::SetCollisionGroup(int group) {
    if (group == collisionGroup_) return;
    collisionGroup_ = group;
    // Pairs are judged when they form: new bits make the pairs form anew.
    if (inWorld()) Physics::Get().Refilter(*this);
}

void Rigidbody::SetMass(float mass) {
    // The floor also catches zero, negative and NaN masses. Bullet would read a mass of zero as
    // immovable, which here is left to the kinematic state.
    mass_ = mass > 1e-7f ? mass : 1e-7f;
    ApplyMassProperties();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag < 0.0f ? 0.0f : drag;
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag < 0.0f ? 0.0f : drag;
    ApplyDamping();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplyConstraints();
}

// Inertia depends on mass, shape and kinematic state together, so a change to one of them has to
// come through here. Flags are set after setMassProps, because that call marks a massless body
// static.
void Rigidbody::ApplyMassProperties() {
    const btCollisionShape* shape = body_->getCollisionShape();
    btVector3 inertia(0, 0, 0);
    if (!kinematic_) {
        if (shape == &bullet::EmptyShape()) {
            // A solid ball has 2/5 * m * r^2, which is 0.1 * m for r = 0.5; a mass of 70 gives 7
            // about each axis. The empty shape has no volume to work it out from.
            inertia.setValue(0.1f, 0.1f, 0.1f);  // a half-unit ball's, scaled below
            inertia *= mass_;
        } else {
            shape->calculateLocalInertia(mass_, inertia);
        }
    }
    body_->setMassProps(kinematic_ ? 0.0f : mass_, inertia);
    // Bullet calls a massless body static; ours is kinematic or dynamic only.
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    flags = kinematic_ ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    // The world-space tensor is derived from the local inertia and the rotation; refreshing it now
    // lets a torque impulse before the next step use the new mass.
    body_->updateInertiaTensor();
    ApplyConstraints();
}

void Rigidbody::ApplyDamping() { body_->setDamping(DampingFor(drag_), DampingFor(angularDrag_)); }

void Rigidbody::ApplyConstraints() {
    using C = RigidbodyConstraints;
    body_->setLinearFactor(Factor(constraints_, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    body_->setAngularFactor(Factor(constraints_, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    // A body that cannot turn never spins, and the spin's gyroscopic term is
    // then exactly nothing: the solver is spared working it out every step.
    const int flags = body_->getFlags();
    // Only the gyroscopic bit changes, so the gravity bit set by SetUseGravity survives.
    body_->setFlags(HasConstraint(constraints_, C::FreezeRotation) ? flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                                                                 : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

glm::vec3 Rigidbody::position() const {
    if (!inWorld()) return transform().position();
    const btTransform& pose = body_->getWorldTransform();
    // Bullet's origin is the centre of mass, and offset_ leads to it from the object's origin in
    // the body's own axes. With offset (0, 1, 0) and centre (0, 5, 0), an unrotated body is at (0,
    // 4, 0); turned 90 degrees about Z it is at (1, 5, 0).
    return ToGlm(pose.getOrigin()) - ToGlm(pose.getRotation()) * offset_;
}

glm::quat Rigidbody::rotation() const {
    if (!inWorld()) return transform().rotation();
    return ToGlm(body_->getWorldTransform().getRotation());
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (!inWorld()) return transform().position();
    return ToGlm(body_->getCenterOfMassPosition());
}

// The transform is what kinematic bodies follow and what teleports dynamic
// ones, so moving the body is moving its transform.
void Rigidbody::MovePosition(const glm::vec3& position) { transform().SetPosition(position); }

void Rigidbody::MoveRotation(const glm::quat& rotation) { transform().SetRotation(rotation); }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (kinematic_) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        // Forces gather until the step and are then divided by mass, so multiplying here cancels
        // it: acceleration 3 on mass 4 is applied as force 12.
        case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            // The apply calls respect frozen axes themselves; setting the velocity does not, hence
            // the factor.
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
    body_->activate();
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (kinematic_) return;
    const btVector3 t = ToBt(torque);
    const btVector3 factor = body_->getAngularFactor();
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        // Mass-free torques change the spin directly: a step's worth, or all at once.
        case ForceMode::Acceleration:
            // Multiplying by mass would not cancel here, as the resistance to turning is a tensor
            // that differs by axis. Unlike a gathered torque, this shows in angularVelocity() at
            // once.
            body_->setAngularVelocity(body_->getAngularVelocity() + t * factor * Time::kFixedDeltaTime);
            break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + t * factor); break;
    }
    body_->activate();
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (kinematic_) return;
    const glm::vec3 centre = worldCenterOfMass();
    const float distance = glm::length(centre - position);
    // A radius of zero or less means no limit and no falloff.
    if (radius > 0.0f && distance >= radius) return;
    // Falls linearly to nothing at the edge: force 500 at distance 4 of radius 10 gives 300.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the source tilts the push upwards without changing the falloff, which uses the real
    // position. With a modifier of 2, a body level with the blast and 2 away is thrown at 45
    // degrees.
    glm::vec3 direction = centre - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(direction);
    // A body right at the source has no direction to normalise, so it goes straight up instead of
    // turning into NaN.
    direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::Sleep() {
    // A sleeping body keeps its stored velocity and would resume it on waking, so both are cleared
    // first.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() { body_->activate(true); }

// A body that Bullet has only marked as wanting to sleep still counts as awake.
bool Rigidbody::IsSleeping() const { return !body_->isActive(); }

}  // namespace rt
