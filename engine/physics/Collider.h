#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace rt {

class Rigidbody;

// A physics shape on a scene object. It moves with the nearest Rigidbody at
// or above it; without one it is static (it may still be moved through its
// transform). A trigger reports overlaps instead of pushing. Enabling,
// disabling and (de)activating the object add it to and remove it from the
// world at the next step or query. The collider takes its object's scale
// when it joins the world.
class Collider : public Component {
public:
    ~Collider() override;

    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The body it moves with while in the world; null for a static collider.
    Rigidbody* attachedRigidbody() const { return body_; }
    bool inWorld() const { return worldId_ != 0; }

    // A static collider in a group other than 0 is passed through by the
    // bodies of that group (see Rigidbody::SetCollisionGroup) and still
    // meets every other body: ground a crowd keeps to by itself. A collider
    // that moves with a body takes its body's group instead.
    int collisionGroup() const { return collisionGroup_; }
    void SetCollisionGroup(int group);

protected:
    Collider();
    // The shape around the collider's centre, at the object's `scale`.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
    // Subclasses call this when a dimension changes: the shape is rebuilt.
    void ShapeChanged();

    void Enabled() override;
    void Disabled() override;

private:
    friend class Physics;

    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;

    // World state, kept by Physics.
    std::unique_ptr<btCollisionShape> shape_;
    glm::vec3 shapeScale_{1.0f};  // the object's scale the shape was made at
    // Its own world object: for static colliders and triggers (a body's
    // solid colliders are part of the body's shape instead).
    std::unique_ptr<btCollisionObject> object_;
    Rigidbody* body_ = nullptr;
    std::uint32_t worldId_ = 0;  // unique per stay in the world; 0 = out
    int layer_ = 0;
    int collisionGroup_ = 0;
    int index_ = -1;
    unsigned syncedVersion_ = 0;
    bool pending_ = false;
    bool shapeStale_ = false;
};

}  // namespace rt
