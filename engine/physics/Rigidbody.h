#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;

namespace rt {

class Collider;
class CharacterJoint;

// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(unsigned(a) | unsigned(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (unsigned(set) & unsigned(c)) == unsigned(c);
}

// A simulated body. Its solid colliders (on its object and on children that
// have no body of their own) form its shape. A dynamic body is moved by the
// simulation and writes its pose to its transform after each step; moving
// the transform yourself teleports it. A kinematic body follows its
// transform and pushes dynamic ones. Angles are radians, like the
// simulation's; velocities are world units per second.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);

    bool isKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Off: its colliders neither collide, nor meet triggers, nor answer queries.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    // Bodies that share a group other than 0 never meet one another, nor do
    // the colliders that move with them; each still meets everything else.
    // For many bodies that keep their own distance (a crowd), where the
    // contacts between them would be most of the world's work.
    int collisionGroup() const { return collisionGroup_; }
    void SetCollisionGroup(int group);

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Each step divides the velocity by (1 + drag * step): 0 keeps it all.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // Drawn between its last two physics poses (see Physics::Interpolate).
    bool interpolate() const { return interpolate_; }
    void SetInterpolate(bool interpolate) { interpolate_ = interpolate; }

    // The pose of the body's object as the simulation has it.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 worldCenterOfMass() const;
    // Moves the body (and its transform) to a pose: kinematic bodies sweep
    // there in the next step, dynamic ones teleport.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position` with `force`, falling off linearly
    // to nothing at `radius` (a radius of 0 reaches everywhere at full force).
    // `upwardsModifier` lowers the centre for the direction only, so bodies
    // are thrown up more.
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // The object's pose after the step before the last one and after the
    // last one: what interpolation blends.
    const glm::vec3& previousPosition() const { return previousPosition_; }
    const glm::quat& previousRotation() const { return previousRotation_; }
    const glm::vec3& currentPosition() const { return currentPosition_; }
    const glm::quat& currentRotation() const { return currentRotation_; }

    bool inWorld() const { return index_ >= 0; }

protected:
    void Enabled() override;
    void Disabled() override;

private:
    friend class Physics;

    void ApplyMassProperties();
    void ApplyDamping();
    void ApplyConstraints();

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;  // when its shape has several parts
    std::vector<Collider*> colliders_;              // attached, solid and triggers
    std::vector<CharacterJoint*> joints_;           // either end
    // Where the simulated body sits in its object's frame (rotated with the
    // object, in world units): the single collider's centre, or zero.
    glm::vec3 offset_{0.0f};

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    int collisionGroup_ = 0;
    bool interpolate_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    // World state, kept by Physics.
    int index_ = -1;
    int depth_ = 0;  // parents above it, for writing poses parents first
    unsigned syncedVersion_ = 0;
    bool moved_ = false;  // by game code since we last placed it
    bool pending_ = false;
    bool shapeStale_ = false;
    bool wasActive_ = false;
    bool interpolated_ = false;
    glm::vec3 previousPosition_{0.0f}, currentPosition_{0.0f};
    glm::quat previousRotation_{1, 0, 0, 0}, currentRotation_{1, 0, 0, 0};
};

}  // namespace rt
