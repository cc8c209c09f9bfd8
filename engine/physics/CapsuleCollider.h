#pragma once

#include "engine/physics/Collider.h"

namespace rt {

// A capsule around the centre: `height` is the full length, caps included,
// along the local axis `direction` (0 = X, 1 = Y, 2 = Z).
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace rt
