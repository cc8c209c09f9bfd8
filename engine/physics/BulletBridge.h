#pragma once

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btCollisionShape;

// What our physics components share about their Bullet side: value
// conversions (both sides use the same axes, so these are plain copies) and
// the tags that tell which of our objects a Bullet object belongs to.
namespace rt::bullet {

// btCollisionObject::getUserIndex(): the user pointer is a Rigidbody or a Collider.
constexpr int kBodyKind = 1;
constexpr int kColliderKind = 2;

// The shape of a body with no solid collider: it collides with nothing.
btCollisionShape& EmptyShape();

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace rt::bullet
