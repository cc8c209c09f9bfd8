#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace rt {

// Position, rotation and scale of a scene object, local to its parent.
// The world is left-handed like the game's content: +X right, +Y up, +Z
// forward along the road. Euler angles are in degrees and apply Z, then X,
// then Y (roll, pitch, yaw). World values are cached and recomputed only
// when something above them moved.
//
// The cache is pulled, not pushed: a write notes the change on its own node
// and nothing else, so moving the root of a figure of forty parts costs the
// same as moving one part. A read checks the chain above it against the
// world versions each node last built on, and rebuilds only what changed.
// Every write also advances one scene-wide edit count; a node checked since
// the last write anywhere answers at once, so a frame drawn after the game
// has moved things checks each node once and rebuilds each changed matrix once.
class Transform final : public Component {
public:
    Transform() { SkipPerFrameHooks(); }
    ~Transform() override;

    // Hierarchy
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
    Transform* Find(std::string_view name) const;  // direct child by name
    Transform* root();
    // Order among the parent's children (what UI drawing and grids follow).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;

    // Local pose
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    const glm::mat4& localToWorld() const {
        if (checkedAt_ != edits_) Refresh();
        return world_;
    }
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const glm::vec3& localEulerDegrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

    // Asks the cache for what a read of the world pose touches, for loops
    // over thousands of transforms that know which ones they read next.
    void Prefetch() const {
        __builtin_prefetch(&world_);
        __builtin_prefetch(&checkedAt_);
        __builtin_prefetch(&localScale_);
    }

    // Incremented whenever the world pose changes (this node's own pose or
    // anything above it); lets caches (physics, render interpolation) skip
    // objects that did not move.
    unsigned version() const {
        if (checkedAt_ != edits_) Refresh();
        return version_;
    }

private:
    void LocalChanged();
    void Refresh() const;

    // Written by every change of any transform; 64 bits, so it never comes
    // round to a count a node was checked at.
    static inline std::uint64_t edits_ = 0;

    // What a read checks and what a rebuild writes stand together; the pose
    // a write touches follows, so writing a part costs one cache line.
    mutable glm::mat4 world_{1.0f};
    mutable std::uint64_t checkedAt_ = ~std::uint64_t{0};  // edits_ when world_ was last known right
    Transform* parent_ = nullptr;
    mutable unsigned version_ = 0;
    mutable unsigned parentVersion_ = 0;  // the parent's version world_ was built on
    mutable bool stale_ = true;          // the local pose changed since world_ was built
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localPosition_{0.0f};
    glm::vec3 localScale_{1.0f};
    std::vector<Transform*> children_;
};

// Rotation helpers in the conventions above.
namespace rotation {
glm::quat FromEuler(const glm::vec3& degrees);
glm::vec3 ToEuler(const glm::quat& q);
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
float Angle(const glm::quat& a, const glm::quat& b);  // degrees
}  // namespace rotation

}  // namespace rt
