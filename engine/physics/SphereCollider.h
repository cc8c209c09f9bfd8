#pragma once

#include "engine/physics/Collider.h"

namespace rt {

// A sphere around the centre; scaled by the object's largest scale axis.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace rt
