/*
 * Keeps a Bullet world in step with the components of the scene. Components only queue changes;
 * Flush applies them, and it runs at the start of SyncTransforms and of both sphere queries. A
 * simulated step is SyncTransforms, which carries game moves into Bullet, then Step, which
 * simulates, writes poses back and notes new overlaps. DispatchTriggers later reports those, and
 * Interpolate sets the poses to draw between steps. Transform versions link the two sides: a
 * version other than syncedVersion_ means the transform has changed since Physics last read or
 * wrote it.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/GroupedBroadphase.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

namespace rt {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

template <typename T>
void EraseValue(std::vector<T*>& list, T* value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

// Zero group bits fail every mask, in the pair filter as in the sphere queries, so such an object
// meets nothing and is found by nothing.
std::uint32_t GroupOf(int layer, bool detect) { return detect ? PhysicsLayers::MaskOf(layer) : 0; }

}  // namespace

// Removal in constant time: the last element fills the gap and learns its new place. From A, B, C
// with A leaving, the list becomes C, B and C gets index 0. The -1 has to come last, since a
// leaving element that is itself the last one is first given its own index again.
template <typename T>
void Physics::SwapRemove(std::vector<T*>& list, int& index) {
    const auto i = static_cast<std::size_t>(index);
    list[i] = list.back();
    list[i]->index_ = index;
    list.pop_back();
    index = -1;
}

struct Physics::World {
    struct PairFilter final : btOverlapFilterCallback {
        // Each object must accept the other's layer bits; then Meets rules out static pairs, parts
        // of one body and bodies of one group.
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
            if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
            return Meets(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                         *static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    // The order of these members matters: the world is built on the ones above it and, as members
    // go in reverse, is destroyed before them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    GroupedBroadphase broadphase{&Physics::TreeOf};
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    // The probe of the sphere queries, reshaped per query.
    btSphereShape probeShape{1.0f};
    // Never added to the world: contactTest takes it as an outside object, so no body ever touches
    // it.
    btCollisionObject probe;

    World() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // No body moves continuously (none has a swept motion threshold), so
        // each moving body's box needs no second, swept shape box every step.
        world.getDispatchInfo().m_useContinuous = false;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        probe.setCollisionShape(&probeShape);
    }
};

Physics::Physics() : world_(std::make_unique<World>()) {
    assert(current_ == nullptr && "one physics world at a time");
    current_ = this;
    layersVersion_ = layers_.version();
    // These hooks are globals of Bullet, shared by the whole process, so the destructor has to
    // unset them.
    gCompoundChildShapePairCallback = &Physics::ShapesMeet;
    gCompoundCompoundChildShapePairCallback = &Physics::ShapesMeet;
    if (Runtime::Exists()) AdoptActive();
}

void Physics::AdoptActive() {
    // Physics components already active when the world is made join it at
    // the first flush, as if they had been enabled just now.
    SceneManager& scenes = Runtime::Get().scenes();
    std::vector<Rigidbody*> bodies;
    scenes.FindComponents(bodies);
    for (Rigidbody* body : bodies) Queue(*body);
    std::vector<Collider*> colliders;
    scenes.FindComponents(colliders);
    for (Collider* collider : colliders) Queue(*collider);
    std::vector<CharacterJoint*> joints;
    scenes.FindComponents(joints);
    for (CharacterJoint* joint : joints) Queue(*joint);
}

// Joints go first, while both their bodies are still in the world, and colliders before bodies, so
// RemoveBody finds nothing left to queue again.
Physics::~Physics() {
    // Components may outlive the world (the runtime goes later): leave each
    // of them out of it, so their own destruction has nothing to undo.
    while (!joints_.empty()) RemoveJoint(*joints_.back());
    while (!colliders_.empty()) RemoveCollider(*colliders_.back());
    while (!bodies_.empty()) RemoveBody(*bodies_.back());
    // A flag left set would make Queue or MarkStale return early in a later world, and the
    // component would not be taken up there. Removing the colliders above may have marked bodies
    // stale, so this comes after it.
    for (Rigidbody* body : pendingBodies_) body->pending_ = false;
    for (Rigidbody* body : staleShapes_) body->shapeStale_ = false;
    for (Collider* collider : pendingColliders_) collider->pending_ = false;
    for (CharacterJoint* joint : pendingJoints_) joint->pending_ = false;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    current_ = nullptr;
}

Physics& Physics::Get() {
    assert(current_ && "no physics world");
    return *current_;
}

glm::vec3 Physics::gravity() const { return ToGlm(world_->world.getGravity()); }

void Physics::SetGravity(const glm::vec3& gravity) {
    world_->world.setGravity(ToBt(gravity));
    // Bullet only tells the awake bodies; the sleeping ones must know too.
    for (Rigidbody* body : bodies_)
        if (body->useGravity_) body->body_->setGravity(ToBt(gravity));
}

// ---------------------------------------------------------------------------
// Queued changes

void Physics::Queue(Rigidbody& body) {
    // At most one entry per component: the entry says that something changed, not what. Flush
    // looks at the state it finds, so a body disabled and enabled again before it runs just stays
    // in the world.
    if (body.pending_) return;
    body.pending_ = true;
    pendingBodies_.push_back(&body);
}

void Physics::Queue(Collider& collider) {
    if (collider.pending_) return;
    collider.pending_ = true;
    pendingColliders_.push_back(&collider);
}

void Physics::Queue(CharacterJoint& joint) {
    if (joint.pending_) return;
    joint.pending_ = true;
    pendingJoints_.push_back(&joint);
}

// The rebuild waits for its own stage of Flush, so a body that gains five colliders at once is
// rebuilt once.
void Physics::MarkStale(Rigidbody& body) {
    if (body.shapeStale_) return;
    body.shapeStale_ = true;
    staleShapes_.push_back(&body);
}

// The lists hold plain pointers, so a component about to die must leave them before the next Flush
// follows them.
void Physics::Forget(Rigidbody& body) {
    if (body.inWorld()) RemoveBody(body);
    // Removing it queued its colliders and joints; they re-home at the next flush.
    if (body.pending_) EraseValue(pendingBodies_, &body);
    if (body.shapeStale_) EraseValue(staleShapes_, &body);
    body.pending_ = body.shapeStale_ = false;
}

void Physics::Forget(Collider& collider) {
    if (collider.inWorld()) RemoveCollider(collider);
    if (collider.pending_) EraseValue(pendingColliders_, &collider);
    collider.pending_ = false;
}

void Physics::Forget(CharacterJoint& joint) {
    if (joint.inWorld()) RemoveJoint(joint);
    if (joint.pending_) EraseValue(pendingJoints_, &joint);
    EraseValue(waitingJoints_, &joint);
    joint.pending_ = false;
}

void Physics::Flush() {
    // Bodies first: they decide where colliders go; shapes next, as the
    // colliders settle; joints last, once their bodies have their shapes.
    bool bodyAdded = false;
    // Each stage feeds those after it: adding or removing a body queues colliders, a joining or
    // leaving solid collider marks its body stale, and a rebuilt shape queues the joints of its
    // body. That is why one pass in this order is enough.
    for (std::size_t i = 0; i < pendingBodies_.size(); ++i) {
        Rigidbody& body = *pendingBodies_[i];
        body.pending_ = false;
        bodyAdded |= !body.inWorld() && body.isActiveAndEnabled();
        RefreshBody(body);
    }
    pendingBodies_.clear();
    // Waiting joints lack a body in the world, so they are worth trying again only when one has
    // joined.
    if (bodyAdded) {
        for (CharacterJoint* joint : waitingJoints_) Queue(*joint);
        waitingJoints_.clear();
    }
    for (std::size_t i = 0; i < pendingColliders_.size(); ++i) {
        Collider& collider = *pendingColliders_[i];
        collider.pending_ = false;
        RefreshCollider(collider);
    }
    pendingColliders_.clear();
    for (Rigidbody* body : staleShapes_) {
        body->shapeStale_ = false;
        // A body that has left since it was marked is skipped; AddBody marks it again if it
        // returns.
        if (body->inWorld()) RebuildShape(*body);
    }
    staleShapes_.clear();
    for (std::size_t i = 0; i < pendingJoints_.size(); ++i) {
        CharacterJoint& joint = *pendingJoints_[i];
        joint.pending_ = false;
        RefreshJoint(joint);
    }
    pendingJoints_.clear();
}

void Physics::RefreshBody(Rigidbody& body) {
    const bool want = body.isActiveAndEnabled();
    if (want && !body.inWorld()) AddBody(body);
    if (!want && body.inWorld()) RemoveBody(body);
}

// Finds out where the collider belongs and moves it there by taking it out and adding it again.
// Already in place and not stale, it is left alone.
void Physics::RefreshCollider(Collider& collider) {
    const bool want = collider.isActiveAndEnabled();
    Rigidbody* target = nullptr;
    if (want) {
        // A body that is not in the world carries nothing, so the collider stands as static until
        // AddBody queues it again.
        Rigidbody* found = collider.gameObject().GetComponentInParent<Rigidbody>();
        if (found && found->inWorld()) target = found;
    }
    // Reshaped in place, it is the same collider: its overlaps go on.
    std::uint32_t keepId = 0;
    if (collider.inWorld() && (!want || target != collider.body_ || collider.shapeStale_)) {
        // Trigger pairs are keyed by world ids. Keeping the id keeps the keys, so a resized
        // collider does not enter again what it already overlaps; one that changes bodies gets a
        // new id and does.
        if (want && target == collider.body_) keepId = collider.worldId_;
        RemoveCollider(collider);
    }
    if (want && !collider.inWorld()) AddCollider(collider, target, keepId);
}

void Physics::RefreshJoint(CharacterJoint& joint) {
    // Always rebuilt: the frames depend on the bodies' shapes and poses.
    if (joint.inWorld()) RemoveJoint(joint);
    if (!joint.isActiveAndEnabled()) return;
    Rigidbody* body = joint.gameObject().GetComponent<Rigidbody>();
    Rigidbody* connected = joint.connectedBody_.get();
    if (body && body->inWorld() && (!connected || connected->inWorld())) {
        AddJoint(joint, *body, connected);
    } else if (std::find(waitingJoints_.begin(), waitingJoints_.end(), &joint) == waitingJoints_.end()) {
        waitingJoints_.push_back(&joint);
    }
}

// ---------------------------------------------------------------------------
// Joining and leaving the world

void Physics::AddBody(Rigidbody& body) {
    body.index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&body);
    order_.push_back(&body);
    orderStale_ = true;
    btRigidBody& rb = *body.body_;
    rb.setGravity(body.useGravity_ ? world_->world.getGravity() : btVector3(0, 0, 0));
    // The offset may still be from the body's last shape; RebuildShape places it again once it
    // knows the new one.
    PlaceBody(body, true);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    // It enters Bullet's world with its shape, once its colliders are attached.
    MarkStale(body);
    // Colliders below it may have been static or another body's until now.
    scratchColliders_.clear();
    body.gameObject().GetComponentsInChildren(scratchColliders_);
    for (Collider* collider : scratchColliders_) Queue(*collider);
}

// Each pass of the two loops takes the last entry out through RemoveJoint or RemoveCollider, which
// is what makes them end; the entry is then queued to find a new place.
void Physics::RemoveBody(Rigidbody& body) {
    while (!body.joints_.empty()) {
        CharacterJoint& joint = *body.joints_.back();
        RemoveJoint(joint);
        Queue(joint);
    }
    if (body.body_->getBroadphaseHandle()) world_->world.removeRigidBody(body.body_.get());
    SwapRemove(bodies_, body.index_);
    EraseValue(order_, &body);
    body.interpolated_ = false;
    // Still-active colliders become static or join a body above at the next flush.
    while (!body.colliders_.empty()) {
        Collider& collider = *body.colliders_.back();
        RemoveCollider(collider);
        Queue(collider);
    }
}

void Physics::AddCollider(Collider& collider, Rigidbody* body, std::uint32_t worldId) {
    Transform& t = collider.transform();
    // Pooled clones come back at the same size: keep the shape they had.
    const glm::vec3 scale = t.lossyScale();
    if (!collider.shape_ || collider.shapeStale_ || scale != collider.shapeScale_) {
        collider.shape_ = collider.CreateShape(scale);
        collider.shape_->setUserPointer(&collider);
        collider.shapeScale_ = scale;
    }
    collider.shapeStale_ = false;
    if (worldId == 0) {
        // 0 stands for being out of the world, so a counter that wraps goes on to 1.
        if (++nextWorldId_ == 0) ++nextWorldId_;
        worldId = nextWorldId_;
    }
    collider.worldId_ = worldId;
    collider.layer_ = collider.gameObject().layer();
    collider.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&collider);
    collider.body_ = body;
    if (body) body->colliders_.push_back(&collider);
    if (body && !collider.isTrigger_) {
        // A solid collider of a body gets no object of its own. One left over from a time as
        // static or trigger may remain in object_, but without a proxy, so OwnObject still answers
        // false.
        MarkStale(*body);
        return;
    }
    if (!collider.object_) collider.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.object_;
    object.setCollisionShape(collider.shape_.get());
    object.setUserPointer(&collider);
    object.setUserIndex(bullet::kColliderKind);
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // A static shape rests like Bullet's own static bodies; a body's trigger
    // stays awake so it meets what it passes even while its body sleeps.
    object.forceActivationState(body ? ACTIVE_TAG : ISLAND_SLEEPING);
    PlaceCollider(collider);
    const bool detect = !body || body->detectCollisions_;
    world_->world.addCollisionObject(&object, static_cast<int>(GroupOf(collider.layer_, detect)),
                                     static_cast<int>(detect ? layers_.CollisionMask(collider.layer_) : 0));
}

void Physics::RemoveCollider(Collider& collider) {
    Rigidbody* body = collider.body_;
    // Goes by what the collider is in the world as, not by isTrigger_, which SetIsTrigger may have
    // flipped since it joined.
    if (OwnObject(collider)) {
        world_->world.removeCollisionObject(collider.object_.get());
    } else if (body) {
        DetachSolid(*body);
    }
    if (body) EraseValue(body->colliders_, &collider);
    SwapRemove(colliders_, collider.index_);
    // Makes Live refuse trigger pairs already noted for this stay, unless RefreshCollider gives
    // the same id back.
    collider.worldId_ = 0;
    collider.body_ = nullptr;
}

void Physics::DetachSolid(Rigidbody& body) {
    // The body's shape holds the leaving collider's shape: drop it now, so
    // nothing can reach a freed shape before the rebuild.
    body.body_->setCollisionShape(&bullet::EmptyShape());
    if (body.compound_) {
        while (body.compound_->getNumChildShapes() > 0)
            body.compound_->removeChildShapeByIndex(body.compound_->getNumChildShapes() - 1);
    }
    if (!body.inWorld()) return;
    // A new proxy drops the pairs, and with them the cached contacts made for the shape that is
    // going.
    if (body.body_->getBroadphaseHandle()) world_->world.refreshBroadphaseProxy(body.body_.get());
    MarkStale(body);
}

void Physics::RebuildShape(Rigidbody& body) {
    Transform& t = body.transform();
    const glm::vec3 bodyPosition = t.position();
    const glm::quat toBody = glm::inverse(t.rotation());
    scratchColliders_.clear();
    for (Collider* collider : body.colliders_)
        if (!OwnObject(*collider)) scratchColliders_.push_back(collider);

    btCollisionShape* shape = &bullet::EmptyShape();
    body.offset_ = glm::vec3(0.0f);
    auto relativePose = [&](const Collider& c, glm::vec3& position, glm::quat& rotation) {
        // The world offset turned back into the body's frame. For an unturned body at (5, 0, 0)
        // and a collider centre at (5, 1, 0) this gives (0, 1, 0).
        position = toBody * (c.transform().TransformPoint(c.center_) - bodyPosition);
        rotation = toBody * c.transform().rotation();
    };
    if (scratchColliders_.size() == 1) {
        glm::vec3 position;
        glm::quat rotation;
        relativePose(*scratchColliders_[0], position, rotation);
        // One part that is not turned against the body: the body sits at the
        // part's centre and uses its shape as it is (cheaper than a compound).
        if (std::abs(glm::dot(rotation, glm::quat(1, 0, 0, 0))) > 0.99999f) {
            // The dot product is the cosine of half the turn between the two, so the limit of
            // 0.99999 lets through about half a degree; the absolute value is there because q and
            // -q are the same turn.
            shape = scratchColliders_[0]->shape_.get();
            body.offset_ = position;
        }
    }
    // Reached with several parts or with one turned part. offset_ stays zero then, as the
    // compound's origin is the body's own position. A body without solid colliders keeps the empty
    // shape.
    if (scratchColliders_.size() > 1 || (scratchColliders_.size() == 1 && shape == &bullet::EmptyShape())) {
        // Kept from one rebuild to the next, so a pooled body reuses it.
        if (!body.compound_) body.compound_ = std::make_unique<btCompoundShape>(false);
        btCompoundShape& compound = *body.compound_;
        while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        for (Collider* collider : scratchColliders_) {
            glm::vec3 position;
            glm::quat rotation;
            relativePose(*collider, position, rotation);
            compound.addChildShape(ToBt(position, rotation), collider->shape_.get());
        }
        shape = &compound;
    }
    body.body_->setCollisionShape(shape);
    body.ApplyMassProperties();
    PlaceBody(body, true);
    // If Bullet knows the body already, it gets new filter bits and, through SetFilter, a fresh
    // proxy for the new shape; otherwise this is where it first enters.
    if (body.body_->getBroadphaseHandle()) {
        Refilter(body);
    } else {
        std::uint32_t group, mask;
        BodyFilter(body, group, mask);
        world_->world.addRigidBody(body.body_.get(), static_cast<int>(group), static_cast<int>(mask));
    }
    // Joint frames are kept relative to the body's centre, which may have moved.
    for (CharacterJoint* joint : body.joints_) Queue(*joint);
}

// Builds a cone-twist joint whose frame has X along axis_ and Y along the part of swingAxis_ at
// right angles to it. Bullet wants each frame relative to its body's centre, so offset_ is taken
// off on both sides.
void Physics::AddJoint(CharacterJoint& joint, Rigidbody& body, Rigidbody* connected) {
    Transform& t = body.transform();
    const glm::vec3 x = glm::normalize(joint.axis_);
    glm::vec3 y = joint.swingAxis_ - x * glm::dot(x, joint.swingAxis_);
    // A swing axis parallel to the axis leaves nothing to use, so a fixed axis well away from x
    // steps in: for x = (0, 1, 0) that is (1, 0, 0). It need not be at right angles to x, hence
    // the second projection below.
    if (glm::dot(y, y) < 1e-8f) y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    y = glm::normalize(y - x * glm::dot(x, y));
    const glm::quat frameLocal = glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
    const glm::vec3 anchor = joint.anchor_ * t.lossyScale();
    // The rest pose is taken once and kept over rebuilds. Taken again each time, it would follow
    // whatever pose the body is in, and the limits would be measured from there.
    if (!joint.restKnown_) {
        const glm::vec3 worldPosition = t.position() + t.rotation() * anchor;
        const glm::quat worldRotation = t.rotation() * frameLocal;
        if (connected) {
            const glm::quat toConnected = glm::inverse(connected->transform().rotation());
            joint.restPosition_ = toConnected * (worldPosition - connected->transform().position());
            joint.restRotation_ = toConnected * worldRotation;
        } else {
            joint.restPosition_ = worldPosition;
            joint.restRotation_ = worldRotation;
        }
        joint.restKnown_ = true;
    }
    const btTransform frameA = ToBt(anchor - body.offset_, frameLocal);
    const glm::vec3 connectedOffset = connected ? connected->offset_ : glm::vec3(0.0f);
    const btTransform frameB = ToBt(joint.restPosition_ - connectedOffset, joint.restRotation_);
    btRigidBody& other = connected ? *connected->body_ : btTypedConstraint::getFixedBody();
    joint.constraint_ = std::make_unique<btConeTwistConstraint>(*body.body_, other, frameA, frameB);
    // Bullet's swing span 1 turns about the frame's Z, span 2 about its Y (our swing axis).
    joint.constraint_->setLimit(glm::radians(joint.swing2Limit_), glm::radians(joint.swing1Limit_),
                                glm::radians(joint.twistLimit_));
    world_->world.addConstraint(joint.constraint_.get(), true);
    joint.body_ = &body;
    body.joints_.push_back(&joint);
    joint.connected_ = connected;
    // Listed on both bodies, so that either one leaving takes the joint out.
    if (connected) connected->joints_.push_back(&joint);
    joints_.push_back(&joint);
    body.body_->activate(true);
    if (connected) connected->body_->activate(true);
}

// Both bodies must still exist: Bullet unlinks the constraint from each of them. The constraint
// must also leave the world before it is freed.
void Physics::RemoveJoint(CharacterJoint& joint) {
    world_->world.removeConstraint(joint.constraint_.get());
    joint.constraint_.reset();
    if (joint.body_) EraseValue(joint.body_->joints_, &joint);
    if (joint.connected_) EraseValue(joint.connected_->joints_, &joint);
    joint.body_ = joint.connected_ = nullptr;
    EraseValue(joints_, &joint);
}

// ---------------------------------------------------------------------------
// Filtering

bool Physics::OwnObject(const Collider& collider) {
    // object_ is kept after the collider leaves or turns solid, so only the proxy shows that it is
    // in use.
    return collider.object_ && collider.object_->getBroadphaseHandle() != nullptr;
}

void Physics::SetFilter(btCollisionObject& object, std::uint32_t group, std::uint32_t mask) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    proxy->m_collisionFilterGroup = static_cast<int>(group);
    proxy->m_collisionFilterMask = static_cast<int>(mask);
    // A new proxy drops the pairs the old bits allowed and finds the ones the new allow.
    world_->world.refreshBroadphaseProxy(&object);
}

void Physics::BodyFilter(const Rigidbody& body, std::uint32_t& group, std::uint32_t& mask) const {
    // A compound's broadphase bits cover all its parts; ShapesMeet sorts out
    // which parts meet.
    group = mask = 0;
    if (!body.detectCollisions_) return;
    for (const Collider* collider : body.colliders_) {
        if (OwnObject(*collider)) continue;
        group |= PhysicsLayers::MaskOf(collider->layer_);
        mask |= layers_.CollisionMask(collider->layer_);
    }
}

void Physics::Refilter(Rigidbody& body) {
    std::uint32_t group, mask;
    BodyFilter(body, group, mask);
    SetFilter(*body.body_, group, mask);
    for (Collider* collider : body.colliders_)
        if (OwnObject(*collider)) Refilter(*collider);
}

void Physics::Refilter(Collider& collider) {
    const bool detect = !collider.body_ || collider.body_->detectCollisions_;
    SetFilter(*collider.object_, GroupOf(collider.layer_, detect), detect ? layers_.CollisionMask(collider.layer_) : 0);
}

void Physics::RefilterAll() {
    for (Rigidbody* body : bodies_) Refilter(*body);
    for (Collider* collider : colliders_)
        if (!collider->body_ && OwnObject(*collider)) Refilter(*collider);
}

// Covers the body itself and the triggers that move with it; null stands for static colliders and
// for objects of neither kind.
const Rigidbody* Physics::BodyOf(const btCollisionObject& object) {
    if (object.getUserIndex() == bullet::kBodyKind) return static_cast<const Rigidbody*>(object.getUserPointer());
    if (object.getUserIndex() == bullet::kColliderKind)
        return static_cast<const Collider*>(object.getUserPointer())->body_;
    return nullptr;
}

std::int64_t Physics::TreeOf(const btCollisionObject& object) {
    // The broadphase's side of Meets: what Meets would keep apart shares a tree.
    const Rigidbody* body = BodyOf(object);
    return body ? body->collisionGroup_ : GroupedBroadphase::kStatic;
}

bool Physics::Meets(const btCollisionObject& a, const btCollisionObject& b) {
    // Kinematic pairs are kept although nothing is solved between them:
    // bodies turn kinematic and back all the time (idle, run, pause), and a
    // pair that exists already costs nothing while its bodies sleep.
    const Rigidbody* ba = BodyOf(a);
    const Rigidbody* bb = BodyOf(b);
    if (!ba && !bb) return false;  // static things never meet
    if (ba == bb) return false;    // nor do a body's own parts
    // Group 0 meets everything left. Two in group 2 pass through each other, even if one is a
    // static collider, while group 2 still meets group 3.
    const int group = CollisionGroupOf(a);
    return group == 0 || group != CollisionGroupOf(b);
}

int Physics::CollisionGroupOf(const btCollisionObject& object) {
    if (const Rigidbody* body = BodyOf(object)) return body->collisionGroup_;
    if (object.getUserIndex() == bullet::kColliderKind)
        return static_cast<const Collider*>(object.getUserPointer())->collisionGroup_;
    return 0;
}

bool Physics::ShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    // A shape without a collider, such as the query probe, is let through; the queries check
    // layers on their own.
    if (!ca || !cb || !current_) return true;
    return current_->layers_.GetCollision(ca->layer_, cb->layer_);
}

Collider* Physics::ColliderAt(const btCollisionObject& object, int part) {
    if (object.getUserIndex() == bullet::kColliderKind) return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != bullet::kBodyKind) return nullptr;
    const btCollisionShape* shape = object.getCollisionShape();
    // `part` is the child index Bullet reports and counts only for compounds. A plain shape
    // belongs to one collider, whatever `part` says.
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (part < 0 || part >= compound->getNumChildShapes()) return nullptr;
        return static_cast<Collider*>(compound->getChildShape(part)->getUserPointer());
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

// ---------------------------------------------------------------------------
// The step

void Physics::PlaceBody(Rigidbody& body, bool teleport) {
    Transform& t = body.transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    btRigidBody& rb = *body.body_;
    // The body's position and Bullet's centre differ by the offset, turned with the body: at (2,
    // 0, 0), turned 90 degrees about Z, an offset of (0, 1, 0) puts the centre at (1, 0, 0).
    const btTransform pose = ToBt(position + rotation * body.offset_, rotation);
    rb.setWorldTransform(pose);
    // A kinematic body that follows its transform sweeps: Bullet gives it the
    // velocity from where it was to where it is now, so it pushes what it meets.
    if (teleport || !body.kinematic_) rb.setInterpolationWorldTransform(pose);
    rb.activate(true);
    body.syncedVersion_ = t.version();
    body.previousPosition_ = body.currentPosition_ = position;
    body.previousRotation_ = body.currentRotation_ = rotation;
}

void Physics::PlaceCollider(Collider& collider) {
    Transform& t = collider.transform();
    btCollisionObject& object = *collider.object_;
    object.setWorldTransform(ToBt(t.TransformPoint(collider.center_), t.rotation()));
    // updateAabbs skips sleeping objects, and static colliders are kept asleep, so the world must
    // be told of the move.
    if (object.getBroadphaseHandle()) world_->world.Placed(object);
    collider.syncedVersion_ = t.version();
}

void Physics::Order() {
    if (!orderStale_) return;
    orderStale_ = false;
    for (Rigidbody* body : order_) {
        body->depth_ = 0;
        for (const Transform* t = body->transform().parent(); t; t = t->parent()) ++body->depth_;
    }
    // Bodies of one depth by their place in the world's list: how std::sort
    // leaves equals is each standard library's own, and the order must be
    // the same on every build (no stable sort: it would allocate).
    std::sort(order_.begin(), order_.end(), [](const Rigidbody* a, const Rigidbody* b) {
        return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->index_ < b->index_;
    });
}

void Physics::NoteMoves() {
    // Has to run before Physics writes any pose, as a write to a parent can change a child's
    // version too.
    for (Rigidbody* body : order_) body->moved_ = body->transform().version() != body->syncedVersion_;
}

void Physics::WriteCurrentPose(Rigidbody& body) {
    Transform& t = body.transform();
    t.SetPositionAndRotation(body.currentPosition_, body.currentRotation_);
    // Marks the change as our own, or the next sync would take it for a move by game code.
    body.syncedVersion_ = t.version();
}

void Physics::SyncTransforms() {
    Flush();
    Order();
    if (layers_.version() != layersVersion_) {
        layersVersion_ = layers_.version();
        RefilterAll();
    }
    // Parents first, with the moves of game code noted before any write: a
    // body whose parent we write moves with it and is not "moved" by game code.
    NoteMoves();
    for (Rigidbody* body : order_) {
        // Read again after the writes to parents in this loop. A kinematic body follows such a
        // write, while a dynamic one is put back to its own physics pose.
        const bool dragged = body->transform().version() != body->syncedVersion_;
        if (body->moved_ || (body->kinematic_ && dragged)) {
            PlaceBody(*body, false);
        } else if (!body->kinematic_ && (body->interpolated_ || dragged)) {
            // Back from the drawn in-between pose to the physics pose.
            WriteCurrentPose(*body);
        }
        body->interpolated_ = false;
        // Kept for WriteBack: a body that falls asleep during the step may still have moved in it.
        body->wasActive_ = body->body_->isActive();
    }
    for (Collider* collider : colliders_) {
        const int layer = collider->gameObject().layer();
        const bool own = OwnObject(*collider);
        if (layer != collider->layer_) {
            collider->layer_ = layer;
            if (own) {
                Refilter(*collider);
            } else {
                // In the world without its own object, the collider is a solid part, so body_ is
                // set.
                Refilter(*collider->body_);
            }
        }
        if (own && collider->transform().version() != collider->syncedVersion_) PlaceCollider(*collider);
    }
}

void Physics::Step(float dt) {
    // With 0 substeps Bullet takes one step of exactly `dt` instead of cutting it into fixed ones.
    world_->world.stepSimulation(dt, 0);
    WriteBack();
    FindOverlaps();
}

void Physics::WriteBack() {
    Order();
    // Parents first, so each child's world pose is set last and stays.
    for (Rigidbody* body : order_) {
        if (body->kinematic_) continue;
        body->previousPosition_ = body->currentPosition_;
        body->previousRotation_ = body->currentRotation_;
        if (!body->wasActive_ && !body->body_->isActive()) {
            // Asleep, it did not move; a parent's write may have dragged it.
            if (body->transform().version() != body->syncedVersion_) WriteCurrentPose(*body);
            continue;
        }
        const btTransform& pose = body->body_->getWorldTransform();
        body->currentRotation_ = ToGlm(pose.getRotation());
        // The reverse of PlaceBody. The rotation is read first because the offset must be turned
        // by the new one: a centre at (1, 0, 0), turned 90 degrees about Z, with an offset of (0,
        // 1, 0) gives (2, 0, 0).
        body->currentPosition_ = ToGlm(pose.getOrigin()) - body->currentRotation_ * body->offset_;
        WriteCurrentPose(*body);
    }
}

void Physics::FindOverlaps() {
    overlaps_.clear();
    btCollisionDispatcher& dispatcher = world_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (!((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet also keeps contacts of shapes that are near but still apart; these are not
            // overlaps.
            if (point.getDistance() > 0.0f) continue;
            Collider* ca = ColliderAt(*a, point.m_index0);
            Collider* cb = ColliderAt(*b, point.m_index1);
            // A compound is filtered by the layers of all its parts together, so the layers of
            // these two have to be checked here.
            if (!ca || !cb || ca == cb || !layers_.GetCollision(ca->layer_, cb->layer_)) continue;
            // Ordering by id gives a pair one key whichever side Bullet lists first: ids 7 and 3,
            // either way round, give 3 in the high half and 7 in the low.
            if (ca->worldId_ > cb->worldId_) std::swap(ca, cb);
            overlaps_.push_back({(std::uint64_t{ca->worldId_} << 32) | cb->worldId_, ca, cb});
        }
    }
    std::sort(overlaps_.begin(), overlaps_.end());
    overlaps_.erase(std::unique(overlaps_.begin(), overlaps_.end(),
                               [](const ContactPair& x, const ContactPair& y) { return x.key == y.key; }),
                   overlaps_.end());
    // Both lists are sorted: one walk finds the pairs the last step did not have.
    auto old = lastOverlaps_.begin();
    // If the last step had keys 10 and 30 and this one has 10 and 20, only 20 is new. That 30 has
    // ended is not reported.
    for (const ContactPair& pair : overlaps_) {
        while (old != lastOverlaps_.end() && old->key < pair.key) ++old;
        if (old != lastOverlaps_.end() && old->key == pair.key) continue;
        entered_.push_back({pair.a, pair.b, pair.a->worldId_, pair.b->worldId_});
    }
    // The kept list may point to colliders that are gone by the next step; only its keys are read.
    lastOverlaps_.swap(overlaps_);
}

// An equal id means the same stay in the world. The enabled test is needed as well, because a
// disabled collider keeps its id until the next Flush.
bool Physics::Live(const Collider* collider, std::uint32_t worldId) {
    return collider && collider->worldId_ == worldId && collider->isActiveAndEnabled() &&
           (!collider->body_ || collider->body_->detectCollisions_);
}

void Physics::Deliver(Collider& self, Collider& other) {
    Lifecycle& lifecycle = Runtime::Get().lifecycle();
    lifecycle.SendTriggerEntered(self.gameObject(), other);
    if (self.body_ && &self.body_->gameObject() != &self.gameObject())
        lifecycle.SendTriggerEntered(self.body_->gameObject(), other);
}

void Physics::DispatchTriggers() {
    // Each delivery may disable, move or deactivate things: every side is
    // checked again right before it hears of the pair.
    for (std::size_t i = 0; i < entered_.size(); ++i) {
        const Entered e = entered_[i];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!Live(a, e.idA) || !Live(b, e.idB)) continue;
        Deliver(*a, *b);
        if (Live(a, e.idA) && Live(b, e.idB)) Deliver(*b, *a);
    }
    entered_.clear();
}

void Physics::Interpolate(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    Order();
    NoteMoves();
    for (Rigidbody* body : order_) {
        // Game code placed it: leave it there (the next sync teleports it).
        if (body->kinematic_ || body->moved_) continue;
        Transform& t = body->transform();
        if (body->interpolate_ &&
            (body->previousPosition_ != body->currentPosition_ || body->previousRotation_ != body->currentRotation_)) {
            // At alpha 0.25 a body that went from x = 1 to x = 2 is drawn at 1.25.
            t.SetPositionAndRotation(glm::mix(body->previousPosition_, body->currentPosition_, alpha),
                                     glm::slerp(body->previousRotation_, body->currentRotation_, alpha));
            body->syncedVersion_ = t.version();
            // Tells the next sync to put the physics pose back before the step.
            body->interpolated_ = true;
        } else if (t.version() != body->syncedVersion_) {
            WriteCurrentPose(*body);  // dragged by an interpolated parent
        }
    }
}

// ---------------------------------------------------------------------------
// Queries

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                         PhysicsLayers::Mask layerMask, RaycastHit& hit) {
    // Applies queued changes, but moves of objects already in the world are seen only after the
    // next SyncTransforms.
    Flush();
    const float length = glm::length(direction);
    if (length < 1e-6f || maxDistance <= 0.0f || radius <= 0.0f) return false;
    const glm::vec3 end = origin + direction / length * maxDistance;

    struct Closest final : btCollisionWorld::ClosestConvexResultCallback {
        Closest(const btVector3& from, const btVector3& to, PhysicsLayers::Mask m)
            : ClosestConvexResultCallback(from, to), mask(m) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            // Replaces Bullet's test in both directions: only the layers of the object count,
            // whatever it collides with. Triggers are not singled out.
            return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorld) override {
            const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderAt(*result.m_hitCollisionObject, part);
            // Shapes the sphere starts in are not hits, as the game expects.
            if (!c || !(PhysicsLayers::MaskOf(c->layer_) & mask) || result.m_hitFraction <= 0.0f)
                return m_closestHitFraction;
            // Bullet only reports hits no farther than the closest so far, so the last one
            // accepted is the nearest.
            collider = c;
            return ClosestConvexResultCallback::addSingleResult(result, normalInWorld);
        }
        PhysicsLayers::Mask mask;
        Collider* collider = nullptr;
    };

    btSphereShape& probe = world_->probeShape;
    probe.setUnscaledRadius(radius);
    Closest callback(ToBt(origin), ToBt(end), layerMask);
    const btQuaternion identity = btQuaternion::getIdentity();
    world_->world.convexSweepTest(&probe, btTransform(identity, ToBt(origin)), btTransform(identity, ToBt(end)),
                                  callback);
    if (!callback.collider) return false;
    hit.collider = callback.collider;
    // The way the sphere's centre travels: fraction 0.25 of a maxDistance of 8 is 2, whatever the
    // length of `direction`.
    hit.distance = callback.m_closestHitFraction * maxDistance;
    hit.point = ToGlm(callback.m_hitPointWorld);
    const glm::vec3 normal = ToGlm(callback.m_hitNormalWorld);
    hit.normal = glm::dot(normal, normal) > 0.0f ? glm::normalize(normal) : normal;
    return true;
}

void Physics::OverlapSphere(const glm::vec3& center, float radius, PhysicsLayers::Mask layerMask,
                            std::vector<Collider*>& out) {
    Flush();
    // Cleared before the radius is checked, so old results never remain.
    out.clear();
    if (radius <= 0.0f) return;

    struct Touching final : btCollisionWorld::ContactResultCallback {
        Touching(const btCollisionObject* p, PhysicsLayers::Mask m, std::vector<Collider*>& o)
            : probe(p), mask(m), out(o) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
        }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // The wrapper of a compound's part carries that part's shape.
            const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
            auto* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
            // A collider can report several contact points but is listed once. The layer is tested
            // again because a body's filter bits are those of all its parts.
            if (c && (PhysicsLayers::MaskOf(c->layer_) & mask) && std::find(out.begin(), out.end(), c) == out.end())
                out.push_back(c);
            return 0;
        }
        const btCollisionObject* probe;
        PhysicsLayers::Mask mask;
        std::vector<Collider*>& out;
    };

    world_->probeShape.setUnscaledRadius(radius);
    world_->probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Touching callback(&world_->probe, layerMask, out);
    world_->world.contactTest(&world_->probe, callback);
}

}  // namespace rt
