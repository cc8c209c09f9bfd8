/*
 * Turns full edge lengths into Bullet's half extents, with mirrored scales made positive: size 2
 * at scale -3 gives 3.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletBridge.h"

#include <btBulletCollisionCommon.h>

namespace rt {

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    return std::make_unique<btBoxShape>(bullet::ToBt(glm::abs(size_ * scale) * 0.5f));
}

}  // namespace rt
