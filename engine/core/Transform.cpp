#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>

namespace rt {

Transform::~Transform() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // A child that outlives us stands where its local pose now puts it.
    for (Transform* child : children_) {
        child->parent_ = nullptr;
        child->LocalChanged();
    }
}

// The world pose is read before relinking, since it depends on the old chain. World scale is not
// kept: localScale_ stays, so the object changes size under a scaled parent. The new parent must
// not be a descendant, as walks up the chain end only at a null parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        Scene* target = parent_->gameObject().scene();
        if (target != gameObject().scene()) Runtime::Get().scenes().MoveToScene(&gameObject(), *target);
    }
    if (worldPositionStays) {
        SetPositionAndRotation(worldPosition, worldRotation);
    }
    // Versions count per node, so the new parent may stand at the very number recorded for the old
    // one; the stale mark forces a rebuild even when the setters changed nothing.
    LocalChanged();  // the chain above is another one, whatever the local pose
    gameObject().RefreshActiveInHierarchy();
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_)
        if (child->gameObject().name() == name) return child;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Taken out first, so the index counts places among the others: moving A of A, B, C to 2
    // leaves B, C and gives B, C, A.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

// A node counts as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Descendants are not told. The new count makes their next read check the chain, where this node's
// raised version shows up.
void Transform::LocalChanged() {
    stale_ = true;
    ++edits_;
}

// A write that changes nothing changes nothing: a figure written every frame
// (by its physics body, its steering, its animation) would otherwise rebuild
// its matrices and tell the physics caches it moved, for a pose that came out
// the same.
void Transform::SetLocalPosition(const glm::vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    LocalChanged();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    const glm::quat normalized = glm::normalize(q);
    if (normalized == localRotation_) return;
    localRotation_ = normalized;
    LocalChanged();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    LocalChanged();
}

glm::vec3 Transform::localEulerAngles() const { return rotation::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(rotation::FromEuler(degrees)); }

namespace {

// Translation, rotation and scale written straight into the matrix: the
// rotation's columns scaled, the position in the last column.
glm::mat4 Compose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

// A child's world matrix straight from its parent's and its own local pose:
// each column a sum of the parent's columns, four lanes at a time. The parent
// is affine (last row 0 0 0 1), so the child is too. Parts that rest unturned
// (a figure's shapes, its eyes) only scale their parent's axes.
glm::mat4 Placed(const glm::mat4& parent, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    glm::mat4 m;
    if (rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        for (int c = 0; c < 3; ++c) m[c] = parent[c] * scale[c];
    } else {
        const glm::mat3 turn = glm::mat3_cast(rotation);
        for (int c = 0; c < 3; ++c) {
            const glm::vec3 axis = turn[c] * scale[c];
            m[c] = parent[0] * axis.x + parent[1] * axis.y + parent[2] * axis.z;
        }
    }
    m[3] = parent[0] * position.x + parent[1] * position.y + parent[2] * position.z + parent[3];
    return m;
}

}  // namespace

// Parents first: once the parent is known right, this node is stale if its
// own pose changed or the parent's world is not the one it was built on.
void Transform::Refresh() const {
    if (parent_) {
        const glm::mat4& parentWorld = parent_->localToWorld();
        if (parent_->version_ != parentVersion_) {
            parentVersion_ = parent_->version_;
            stale_ = true;
        }
        if (stale_) world_ = Placed(parentWorld, localPosition_, localRotation_, localScale_);
    } else if (stale_) {
        world_ = Compose(localPosition_, localRotation_, localScale_);
    }
    if (stale_) {
        ++version_;
        stale_ = false;
    }
    checkedAt_ = edits_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    // Built from the quaternions because scale in world_ would distort a rotation read from the
    // matrix.
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

// Multiplies axis by axis and ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
// degrees about Y reports x as 2 though its z axis is stretched.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

// With an unrotated parent at x 10 and scale 2, a p at x 14 gives local x 2. The parent's scale
// must have no zero axis, or there is no inverse.
void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return rotation::ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(rotation::FromEuler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetRotation(q);
    SetPosition(p);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1.0f)); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(p, 1.0f));
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
    SetLocalRotation(localRotation_ * rotation::FromEuler(localEulerDegrees));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& upAxis) {
    const glm::vec3 direction = worldTarget - position();
    // A target closer than 1e-6 units gives no usable direction to normalize, so the rotation
    // stays.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(rotation::LookRotation(direction, upAxis));
}

namespace rotation {

glm::quat FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// -90 becomes 270. Values just under 360 snap to 0, so rounding noise such as -0.0001 does not
// read as 359.9999.
static float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 359.9995f) d = 0.0f;
    return d;
}

glm::vec3 ToEuler(const glm::quat& q) {
    // Inverse of FromEuler (Y * X * Z): read the angles off the matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; element (row 1, col 2) is -sin(x).
    const float sx = -m[2][1];
    float x, y, z;
    // y and z come from ratios sharing the factor cos(x), which vanishes near 90 degrees. There
    // yaw and roll turn about the same axis, so the other branch gives the whole turn to y.
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // With forward parallel to up the cross product vanishes, so world X stands in for up: forward
    // (0, 1, 0) gives right (0, 0, 1).
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(1, 0, 0), f);
    if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // The dot product is the cosine of half the angle. q and -q are the same rotation, hence abs;
    // the cap keeps rounding from pushing acos out of range.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= 1e-4f) return to;
    // At 20 degrees apart and a limit of 5 this goes a quarter of the way; the cap prevents
    // overshooting.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace rotation

}  // namespace rt
