#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

class btConeTwistConstraint;

namespace rt {

class Rigidbody;

// A ball-and-socket joint with limits, for ragdoll bones: it ties the body
// on its object to `connectedBody` (or to the world when there is none) at
// `anchor`. The bone twists about `axis` within +-twistLimit and swings
// within swing1Limit about `swingAxis` and swing2Limit about the axis
// normal to both. Angles in degrees; anchor and axes in the object's local
// space. The joint holds the pose the two bodies had when it first joined
// the world as its rest pose.
class CharacterJoint final : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);

    const glm::vec3& anchor() const { return anchor_; }
    void SetAnchor(const glm::vec3& anchor);
    const glm::vec3& axis() const { return axis_; }
    void SetAxis(const glm::vec3& axis);
    const glm::vec3& swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const glm::vec3& axis);

    float twistLimit() const { return twistLimit_; }
    void SetTwistLimit(float degrees);
    float swing1Limit() const { return swing1Limit_; }
    void SetSwing1Limit(float degrees);
    float swing2Limit() const { return swing2Limit_; }
    void SetSwing2Limit(float degrees);

    bool inWorld() const { return constraint_ != nullptr; }

protected:
    void Enabled() override;
    void Disabled() override;

private:
    friend class Physics;

    void Changed();

    Ref<Rigidbody> connectedBody_;
    glm::vec3 anchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    glm::vec3 swingAxis_{0.0f, 1.0f, 0.0f};
    float twistLimit_ = 20.0f;
    float swing1Limit_ = 40.0f;
    float swing2Limit_ = 40.0f;

    // World state, kept by Physics.
    std::unique_ptr<btConeTwistConstraint> constraint_;
    Rigidbody* body_ = nullptr;       // the ends it is registered with
    Rigidbody* connected_ = nullptr;
    // The joint frame in the connected object's frame (or the world's),
    // fixed when the joint first joins; cleared when its set-up changes.
    bool restKnown_ = false;
    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1, 0, 0, 0};
    bool pending_ = false;
};

}  // namespace rt
