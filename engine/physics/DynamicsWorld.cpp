/*
 * Replaces stages of Bullet's discrete step with shorter ones. Within a step Bullet runs them in
 * this order: motion is predicted, predictive contacts are made, boxes are refreshed, islands are
 * built, velocities are solved and transforms are moved. The island stage leaves its result in
 * tied_, tiedObjects_ and the isTied_ flags, which the solve stage reads and then resets, so the
 * two must run as a pair. Whether a body only slides is tested afresh in each motion stage, so a
 * body may change route from one stage to the next.
 */
#include "engine/physics/DynamicsWorld.h"

#include <algorithm>
#include <cassert>

namespace rt {

namespace {

// Bullet's island of a manifold or a joint: the first side's, unless that
// side is static or kinematic (island -1).
int IslandOf(const btCollisionObject& a, const btCollisionObject& b) {
    return a.getIslandTag() >= 0 ? a.getIslandTag() : b.getIslandTag();
}
int IslandOf(const btPersistentManifold* manifold) { return IslandOf(*manifold->getBody0(), *manifold->getBody1()); }
int IslandOf(const btTypedConstraint* constraint) {
    return IslandOf(constraint->getRigidBodyA(), constraint->getRigidBodyB());
}

// The order Bullet sorts manifolds and joints in, with the same sort, so
// that the solver meets the contacts of an island in the order it always has.
struct ByIsland {
    template <typename T>
    bool operator()(const T* a, const T* b) const {
        return IslandOf(a) < IslandOf(b);
    }
};

// Narrower than isActive(), which also holds for a body in WANTS_DEACTIVATION: such a body still
// moves, but it no longer keeps its island from sleeping.
bool WideAwake(const btCollisionObject& object) {
    const int state = object.getActivationState();
    return state == ACTIVE_TAG || state == DISABLE_DEACTIVATION;
}

}  // namespace

// Both angular tests are exact and both are needed: a zero factor stops torques from adding spin,
// and a zero velocity means no spin was set directly that still has to be integrated.
bool DynamicsWorld::Slides(const btRigidBody& body) const {
    const bool continuous = getDispatchInfo().m_useContinuous && body.getCcdSquareMotionThreshold() != 0.0f;
    return !continuous && body.getAngularFactor().isZero() && body.getAngularVelocity().isZero();
}

btTransform DynamicsWorld::SlidTo(const btRigidBody& body, btScalar timeStep) {
    const btTransform& now = body.getWorldTransform();
    return btTransform(now.getBasis(), now.getOrigin() + body.getLinearVelocity() * timeStep);
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        if (!Slides(*body)) {
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
            continue;
        }
        // Without spin only the linear damping can change anything.
        if (body->getLinearDamping() != 0.0f) body->applyDamping(timeStep);
        // Only the interpolation transform gets the prediction; the world transform stays where it
        // is until integrateTransforms.
        body->setInterpolationWorldTransform(SlidTo(*body, timeStep));
    }
}

// The old predictive contacts go even when no body needs new ones, or last step's would still be
// in the list when the islands are built.
void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    // Only bodies that move continuously make predictive contacts.
    releasePredictiveContacts();
    others_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1.0f);
        if (!Slides(*body)) others_.push_back(body);
    }
    if (!others_.empty()) createPredictiveContactsInternal(others_.data(), static_cast<int>(others_.size()), timeStep);
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    // Speculative restitution works on every body after its move: Bullet's way alone.
    if (getApplySpeculativeContactRestitution()) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    others_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!Slides(*body)) {
            others_.push_back(body);
            continue;
        }
        body->setHitFraction(1.0f);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        // Its turn stays, so its inertia in the world does too.
        const btTransform moved = SlidTo(*body, timeStep);
        // These four writes are what btRigidBody::setCenterOfMassTransform does for a dynamic
        // body, less its rebuild of the world inertia tensor.
        body->setWorldTransform(moved);
        body->setInterpolationWorldTransform(moved);
        body->setInterpolationLinearVelocity(body->getLinearVelocity());
        body->setInterpolationAngularVelocity(body->getAngularVelocity());
    }
    if (!others_.empty()) integrateTransformsInternal(others_.data(), static_cast<int>(others_.size()), timeStep);
}

// ---------------------------------------------------------------------------
// Boxes

void DynamicsWorld::updateAabbs() {
    // The flags are all 0 between calls, so resizing only has to supply zeros for new places.
    isPlaced_.resize(static_cast<std::size_t>(m_collisionObjects.size()), 0);
    // The place is looked up now and not when the object was placed, because a removal moves the
    // last object of the world's list into the gap. An object placed twice sets its flag twice but
    // is refreshed once.
    for (btCollisionObject* object : placed_) isPlaced_[static_cast<std::size_t>(object->getWorldArrayIndex())] = 1;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (object->isActive() || isPlaced_[static_cast<std::size_t>(i)]) updateSingleAabb(object);
    }
    for (btCollisionObject* object : placed_) isPlaced_[static_cast<std::size_t>(object->getWorldArrayIndex())] = 0;
    placed_.clear();
}

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    Placed(*object);
}

// Every entry is erased, since an object moved several times between two steps is listed several
// times.
void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    placed_.erase(std::remove(placed_.begin(), placed_.end(), object), placed_.end());
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

// ---------------------------------------------------------------------------
// Islands

int DynamicsWorld::Tie(btCollisionObject& object) {
    if (object.isStaticOrKinematicObject()) {
        // As Bullet leaves them each step: in no island, never a solver body of their own.
        object.setIslandTag(-1);
        object.setCompanionId(-2);
        return -1;
    }
    const int place = object.getWorldArrayIndex();
    assert(place >= 0 && place < static_cast<int>(isTied_.size()));
    // While the islands are built, a tied object's tag is its index here.
    if (isTied_[place]) return object.getIslandTag();
    isTied_[place] = 1;
    // tiedObjects_ and parent_ grow together, so one index serves both. A new object starts as its
    // own root.
    const int index = static_cast<int>(tiedObjects_.size());
    tiedObjects_.push_back(&object);
    parent_.push_back(index);
    object.setIslandTag(index);
    return index;
}

// Follows parents to the root and halves the path on the way. With 0 under 1, 1 under 2, 2 under 3
// and 3 its own parent, a search from 0 puts 0 under 2 and then returns 3.
int DynamicsWorld::Root(int tied) {
    while (parent_[tied] != tied) {
        parent_[tied] = parent_[parent_[tied]];
        tied = parent_[tied];
    }
    return tied;
}

// Both objects must be dynamic: Tie returns -1 for others, which Root would use as an index. The
// callers test for this first.
void DynamicsWorld::Unite(btCollisionObject& a, btCollisionObject& b) {
    // Bullet's union: the first one's root goes under the second one's, so
    // every island ends with the root (and so the id) it has in Bullet.
    const int i = Root(Tie(a));
    const int j = Root(Tie(b));
    if (i != j) parent_[i] = j;
}

void DynamicsWorld::calculateSimulationIslands() {
    // Sized by the world, so they grow only when the world does.
    const auto objects = static_cast<std::size_t>(m_collisionObjects.size());
    isTied_.resize(objects, 0);
    tiedObjects_.clear();
    tiedObjects_.reserve(objects);
    parent_.clear();
    parent_.reserve(objects);
    tied_.reserve(objects);
    // What joins islands, in Bullet's order: broadphase pairs of two bodies
    // that answer contacts, predictive contacts, joints between two bodies.
    const btBroadphasePairArray& pairs = getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (a && b && a->mergesSimulationIslands() && b->mergesSimulationIslands()) Unite(*a, *b);
    }
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        auto* a = const_cast<btCollisionObject*>(m_predictiveManifolds[i]->getBody0());
        auto* b = const_cast<btCollisionObject*>(m_predictiveManifolds[i]->getBody1());
        if (!a->isStaticOrKinematicObject() && !b->isStaticOrKinematicObject()) Unite(*a, *b);
    }
    for (int i = 0; i < m_constraints.size(); ++i) {
        btTypedConstraint& constraint = *m_constraints[i];
        btRigidBody& a = constraint.getRigidBodyA();
        btRigidBody& b = constraint.getRigidBodyB();
        if (constraint.isEnabled() && !a.isStaticOrKinematicObject() && !b.isStaticOrKinematicObject()) {
            Unite(a, b);
        } else {
            // A joint that is disabled, or has a side that is static or kinematic, joins no
            // islands, yet its dynamic bodies must still be in the list the solver gets. The fixed
            // body of a joint to the world has no place in the world's list, which Tie allows
            // because it returns on static objects before reading their place.
            Tie(a);
            Tie(b);
        }
    }
    // Bodies with contacts to solve are tied even when alone in their island
    // (the pairs above tied the two sides of a manifold that joins islands).
    btDispatcher& dispatcher = *getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        auto& a = *const_cast<btCollisionObject*>(manifold.getBody0());
        auto& b = *const_cast<btCollisionObject*>(manifold.getBody1());
        if (a.mergesSimulationIslands() && b.mergesSimulationIslands()) continue;
        Tie(a);
        Tie(b);
    }
    tied_.clear();
    for (std::size_t i = 0; i < tiedObjects_.size(); ++i) {
        btCollisionObject* object = tiedObjects_[i];
        // From here on a tag is no longer an index into tiedObjects_ but the root's place in the
        // world. If object 0 at place 7 was put under object 1 at place 3, both are tagged 3. Root
        // reads only parent_, so the tags can be overwritten as the loop goes.
        const int island = tiedObjects_[static_cast<std::size_t>(Root(static_cast<int>(i)))]->getWorldArrayIndex();
        object->setIslandTag(island);
        object->setCompanionId(-1);
        tied_.push_back({island, object->getWorldArrayIndex(), object});
    }
    // Places are unique, so the result does not depend on how the sort treats equals.
    std::sort(tied_.begin(), tied_.end(), [](const Tied& a, const Tied& b) {
        return a.island != b.island ? a.island < b.island : a.place < b.place;
    });
}

DynamicsWorld::TiedRange DynamicsWorld::IslandAt(std::vector<Tied>::iterator begin) {
    if (begin == tied_.end()) return {begin, begin};
    const int island = begin->island;
    return {begin, std::find_if(begin, tied_.end(), [island](const Tied& t) { return t.island != island; })};
}

// An island with one active body, one wanting sleep and one asleep stays up: the sleeper is set
// back to wanting sleep with its timer at zero, and the other two keep their states.
void DynamicsWorld::DecideSleep(TiedRange island) {
    const bool asleep = std::none_of(island.begin, island.end, [](const Tied& t) { return WideAwake(*t.object); });
    for (auto t = island.begin; t != island.end; ++t) {
        if (asleep) {
            t->object->setActivationState(ISLAND_SLEEPING);
        } else if (t->object->getActivationState() == ISLAND_SLEEPING) {
            t->object->setActivationState(WANTS_DEACTIVATION);
            t->object->setDeactivationTime(0.0f);
        }
    }
}

// Runs after DecideSleep, whose states it reads, and may itself wake single bodies;
// SolveTiedIslands therefore asks again whether an island has an active body.
void DynamicsWorld::CollectIslandManifolds() {
    islandManifolds_.resize(0);
    btDispatcher& dispatcher = *getDispatcher();
    // Bullet's deterministic pair order (which also drops empty manifolds
    // here) is never asked for.
    assert(!getDispatchInfo().m_deterministicOverlappingPairs);
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& a = *manifold->getBody0();
        const btCollisionObject& b = *manifold->getBody1();
        // Static colliders are kept in the sleeping state, so a sleeping body that rests on one
        // costs no solving.
        if (a.getActivationState() == ISLAND_SLEEPING && b.getActivationState() == ISLAND_SLEEPING) continue;
        // A moving kinematic object wakes what it touches.
        if (a.isKinematicObject() && a.getActivationState() != ISLAND_SLEEPING && a.hasContactResponse()) b.activate();
        if (b.isKinematicObject() && b.getActivationState() != ISLAND_SLEEPING && b.hasContactResponse()) a.activate();
        // Manifolds of objects without contact response are left out of the solve but stay with
        // the dispatcher, where Physics::FindOverlaps reads them.
        if (dispatcher.needsResponse(&a, &b)) islandManifolds_.push_back(manifold);
    }
    islandManifolds_.quickSort(ByIsland());
}

// Walks three lists, each sorted by island, side by side. With islands 3 and 8, manifolds tagged
// 3, 3, 8 and joints tagged -1, 8, island 3 takes the first two manifolds and no joint, and island
// 8 the last of each.
void DynamicsWorld::SolveTiedIslands(btContactSolverInfo& solverInfo) {
    solverBodies_.resize(0);
    solverManifolds_.resize(0);
    solverConstraints_.resize(0);
    int manifold = 0;
    int constraint = 0;
    for (TiedRange range = IslandAt(tied_.begin()); range.begin != tied_.end(); range = IslandAt(range.end)) {
        const int island = range.begin->island;
        const int firstManifold = manifold;
        while (manifold < islandManifolds_.size() && IslandOf(islandManifolds_[manifold]) == island) ++manifold;
        // Joints without a dynamic side carry -1 and are stepped over here. The manifolds need no
        // such loop, because needsResponse has already refused pairs without a dynamic side.
        while (constraint < m_sortedConstraints.size() && IslandOf(m_sortedConstraints[constraint]) < island)
            ++constraint;
        const int firstConstraint = constraint;
        while (constraint < m_sortedConstraints.size() && IslandOf(m_sortedConstraints[constraint]) == island)
            ++constraint;
        // Islands are independent: solving the awake ones in one group is
        // solving each of them.
        if (std::any_of(range.begin, range.end, [](const Tied& t) { return t.object->isActive(); })) {
            for (auto t = range.begin; t != range.end; ++t) solverBodies_.push_back(t->object);
            for (int i = firstManifold; i < manifold; ++i) solverManifolds_.push_back(islandManifolds_[i]);
            for (int i = firstConstraint; i < constraint; ++i) solverConstraints_.push_back(m_sortedConstraints[i]);
        }
    }
    if (solverBodies_.size() == 0) return;
    m_constraintSolver->solveGroup(&solverBodies_[0], solverBodies_.size(),
                                   solverManifolds_.size() ? &solverManifolds_[0] : nullptr, solverManifolds_.size(),
                                   solverConstraints_.size() ? &solverConstraints_[0] : nullptr,
                                   solverConstraints_.size(), solverInfo, m_debugDrawer, getDispatcher());
}

// Uses the isTied_ flags to find the bodies the solver did not get, so it has to run before they
// are cleared.
void DynamicsWorld::StepLoneBodies(const btContactSolverInfo& solverInfo) {
    constexpr int kGyroscopic =
        BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    const btScalar dt = solverInfo.m_timeStep;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isStaticOrKinematicObject() || isTied_[static_cast<std::size_t>(body.getWorldArrayIndex())]) continue;
        // An island of its own: it sleeps once it wants to.
        if (!WideAwake(body)) body.setActivationState(ISLAND_SLEEPING);
        if (!body.isActive()) continue;
        const btScalar invMass = body.getInvMass();
        const bool spins = invMass != 0.0f && (body.getFlags() & kGyroscopic);
        if (body.getTotalForce().isZero() && body.getTotalTorque().isZero() && !spins) continue;
        // What the solver would add, in its own arithmetic.
        const btMatrix3x3& invInertia = body.getInvInertiaTensorWorld();
        // A body of mass 2 under a force of -19.62 gains -19.62 * 0.5 * 0.02 = -0.1962 in a step
        // of 0.02.
        const btVector3 forceImpulse = body.getTotalForce() * invMass * dt;
        btVector3 torqueImpulse = body.getTotalTorque() * invInertia * dt;
        if (invMass != 0.0f) {
            if (body.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT)
                torqueImpulse -= body.computeGyroscopicForceExplicit(solverInfo.m_maxGyroscopicForce) * invInertia * dt;
            if (body.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD)
                torqueImpulse += body.computeGyroscopicImpulseImplicit_World(dt);
            if (body.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
                torqueImpulse += body.computeGyroscopicImpulseImplicit_Body(dt);
        }
        body.setLinearVelocity(body.getLinearVelocity() + forceImpulse);
        body.setAngularVelocity(body.getAngularVelocity() + torqueImpulse);
    }
}

// Sleep is decided first, because both the choice of manifolds and the choice of islands to solve
// depend on it.
void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    for (TiedRange range = IslandAt(tied_.begin()); range.begin != tied_.end(); range = IslandAt(range.end))
        DecideSleep(range);
    CollectIslandManifolds();
    m_sortedConstraints.resize(m_constraints.size());
    // Sorted as a copy: calculateSimulationIslands walks m_constraints itself, and the order of
    // its unions decides the island ids.
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort(ByIsland());

    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    SolveTiedIslands(solverInfo);
    StepLoneBodies(solverInfo);
    m_constraintSolver->allSolved(solverInfo, m_debugDrawer);

    // Needed for the next step, whose resize would leave old flags standing.
    for (btCollisionObject* object : tiedObjects_) isTied_[static_cast<std::size_t>(object->getWorldArrayIndex())] = 0;
}

}  // namespace rt
