#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace rt {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    const int a = direction_;
    // The radius follows the larger of the two axes across the capsule.
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    const float radius = std::abs(radius_) * across;
    // Bullet measures the straight part only; a capsule shorter than its
    // caps is a ball.
    const float straight = std::max(std::abs(height_) * s[a] - 2.0f * radius, 0.0f);
    switch (a) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
        default: return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

}  // namespace rt
