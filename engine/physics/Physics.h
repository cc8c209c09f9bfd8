#pragma once

#include "engine/core/Object.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;

namespace rt {

class Collider;
class Rigidbody;
class CharacterJoint;

// The physics world of one run (or one test): Bullet's discrete dynamics
// world behind our Rigidbody, colliders and joints. Exactly one exists at a
// time, made after the Runtime; components already active then join it.
//
// The frame loop drives it once per fixed step, in this order:
//   lifecycle.RunPhysicsStep()   game code sets velocities, moves transforms
//   physics.SyncTransforms()     components added/removed/changed join or
//                                leave; kinematic bodies and static colliders
//                                take their transforms' poses; moved dynamic
//                                bodies teleport; layer changes are applied
//   physics.Step(dt)             one Bullet step of exactly dt; dynamic bodies
//                                write their poses to their transforms; the
//                                trigger overlaps new in this step are noted
//   physics.DispatchTriggers()   those overlaps reach both objects' components
// and once per rendered frame, before drawing:
//   physics.Interpolate(alpha)   dynamic bodies' transforms between their last
//                                two physics poses (alpha = leftover / step);
//                                the next sync puts the physics poses back
// Bodies are walked parents first, so a ragdoll's bones (bodies below bodies)
// each keep their own motion.
//
// Trigger enter: a pair of colliders, at least one a trigger and at least one
// moving with a body, whose shapes overlap after a step and did not after the
// step before. It is not reported again while the overlap lasts, nor for a
// disabled collider, a body that does not detect collisions, or a pair of
// layers the matrix keeps apart. Each side's object gets TriggerEntered with
// the other collider; a collider on a child of its body also tells the
// body's object.
class Physics {
public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    static Physics& Get();
    static bool Exists() { return current_ != nullptr; }

    PhysicsLayers& layers() { return layers_; }
    const PhysicsLayers& layers() const { return layers_; }
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);

    void SyncTransforms();
    void Step(float dt);
    void DispatchTriggers();
    void Interpolate(float alpha);

    // Queries see colliders where the last sync put them; colliders enabled
    // or disabled since count at once.
    //
    // Sweeps a sphere from `origin` along `direction` for at most `maxDistance`
    // and reports the first collider of `layerMask` it touches (triggers
    // included). Colliders the sphere overlaps at the start are not hit.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    PhysicsLayers::Mask layerMask, RaycastHit& hit);
    // Fills `out` (cleared first) with every collider of `layerMask` that
    // touches the sphere, triggers included, each once.
    void OverlapSphere(const glm::vec3& center, float radius, PhysicsLayers::Mask layerMask,
                       std::vector<Collider*>& out);

    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterJoint;
    struct World;
    struct ContactPair {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool operator<(const ContactPair& other) const { return key < other.key; }
    };
    struct Entered {
        Ref<Collider> a;
        Ref<Collider> b;
        std::uint32_t idA;
        std::uint32_t idB;
    };

    void AdoptActive();
    // Component side: state changes are queued and applied in Flush.
    void Queue(Rigidbody& body);
    void Queue(Collider& collider);
    void Queue(CharacterJoint& joint);
    void Forget(Rigidbody& body);
    void Forget(Collider& collider);
    void Forget(CharacterJoint& joint);
    // Re-derives the filter of a body's or collider's world object.
    void BodyFilter(const Rigidbody& body, std::uint32_t& group, std::uint32_t& mask) const;
    void Refilter(Rigidbody& body);
    void Refilter(Collider& collider);
    void SetFilter(btCollisionObject& object, std::uint32_t group, std::uint32_t mask);
    void MarkStale(Rigidbody& body);

    void Flush();
    void RefreshBody(Rigidbody& body);
    void RefreshCollider(Collider& collider);
    void RefreshJoint(CharacterJoint& joint);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // A fresh world id unless `worldId` carries one over.
    void AddCollider(Collider& collider, Rigidbody* body, std::uint32_t worldId = 0);
    void RemoveCollider(Collider& collider);
    void AddJoint(CharacterJoint& joint, Rigidbody& body, Rigidbody* connected);
    void RemoveJoint(CharacterJoint& joint);
    void RebuildShape(Rigidbody& body);
    void DetachSolid(Rigidbody& body);
    void RefilterAll();

    void Order();
    void NoteMoves();
    void WriteCurrentPose(Rigidbody& body);
    void PlaceBody(Rigidbody& body, bool teleport);
    void PlaceCollider(Collider& collider);
    void WriteBack();
    void FindOverlaps();
    template <typename T>
    static void SwapRemove(std::vector<T*>& list, int& index);
    static bool Live(const Collider* collider, std::uint32_t worldId);
    static void Deliver(Collider& self, Collider& other);
    static bool OwnObject(const Collider& collider);
    // The body a world object moves with; null for a static collider.
    static const Rigidbody* BodyOf(const btCollisionObject& object);
    // Broadphase rule beyond the layer bits: who may meet whom at all.
    static bool Meets(const btCollisionObject& a, const btCollisionObject& b);
    // The collision group an object is in: its body's, or a static collider's own.
    static int CollisionGroupOf(const btCollisionObject& object);
    // The broadphase tree an object joins (see GroupedBroadphase).
    static std::int64_t TreeOf(const btCollisionObject& object);
    // Layer rule for the parts of compound bodies.
    static bool ShapesMeet(const btCollisionShape* a, const btCollisionShape* b);
    static Collider* ColliderAt(const btCollisionObject& object, int part);

    static inline Physics* current_ = nullptr;

    PhysicsLayers layers_;
    unsigned layersVersion_ = 0;
    std::unique_ptr<World> world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Rigidbody*> order_;  // bodies_, parents before children
    bool orderStale_ = false;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> pendingBodies_;
    std::vector<Collider*> pendingColliders_;
    std::vector<CharacterJoint*> pendingJoints_;
    std::vector<CharacterJoint*> joints_;
    std::vector<CharacterJoint*> waitingJoints_;  // want in, a body is missing
    std::vector<Rigidbody*> staleShapes_;
    std::vector<Collider*> scratchColliders_;
    std::vector<ContactPair> lastOverlaps_;
    std::vector<ContactPair> overlaps_;
    std::vector<Entered> entered_;
    std::uint32_t nextWorldId_ = 0;
};

}  // namespace rt
