/*
 * Stores a ragdoll joint's settings and queues the joint with Physics when they change, leaving
 * the Bullet constraint to Physics. Setters end in Changed, which queues only an active joint;
 * enabling and disabling queue it as well.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace rt {

// Defined here, where the constraint type is complete: the header only forward declares it, and
// unique_ptr must be able to delete it.
CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
    if (Physics::Exists()) Physics::Get().Forget(*this);
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // The rest frame depends on the connected body, anchor and axes, so changing one drops it; the
    // limit setters keep it.
    restKnown_ = false;
    Changed();
}

void CharacterJoint::SetAnchor(const glm::vec3& anchor) {
    anchor_ = anchor;
    restKnown_ = false;
    Changed();
}

void CharacterJoint::SetAxis(const glm::vec3& axis) {
    axis_ = axis;
    restKnown_ = false;
    Changed();
}

void CharacterJoint::SetSwingAxis(const glm::vec3& axis) {
    swingAxis_ = axis;
    restKnown_ = false;
    Changed();
}

void CharacterJoint::SetTwistLimit(float degrees) {
    twistLimit_ = degrees;
    Changed();
}

void CharacterJoint::SetSwing1Limit(float degrees) {
    swing1Limit_ = degrees;
    Changed();
}

void CharacterJoint::SetSwing2Limit(float degrees) {
    swing2Limit_ = degrees;
    Changed();
}

void CharacterJoint::Changed() {
    if (isActiveAndEnabled() && Physics::Exists()) Physics::Get().Queue(*this);
}

void CharacterJoint::Enabled() {
    if (Physics::Exists()) Physics::Get().Queue(*this);
}

void CharacterJoint::Disabled() {
    if (Physics::Exists()) Physics::Get().Queue(*this);
}

}  // namespace rt
