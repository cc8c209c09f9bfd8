#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace rt {

// Bullet's discrete dynamics world with short ways for the common case of a
// crowd, each giving what Bullet's long way gives.
//
// Bodies that cannot turn (all rotation frozen, no spin): a runner's capsule.
// Bullet moves every body by integrating its spin into a quaternion,
// normalising it and turning it back into a matrix, twice a step, and once
// more to look for fast movers, then damps it with two powers and rebuilds
// its inertia; for a body that only slides, all of that comes to "the same
// turn, the place moved by its velocity". Such bodies take that step here;
// every other body (and every one that moves continuously) goes Bullet's way.
//
// Bodies that touch nothing: Bullet builds its islands over every object of
// the world each step (a union of all, then a sort of all) and hands every
// awake body to the solver, which copies each one in and out again to add
// the step's forces to its velocity. Here only the bodies that something
// ties to another object (a broadphase pair that joins islands, a joint, a
// contact manifold) are gathered into islands, with the ids, the order and
// the sleeping rules Bullet's islands have, and go to the solver; each of the
// others is an island of its own: it falls asleep by the same rule and, awake,
// gets the solver's velocity change without the solver.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {}

    void solveConstraints(btContactSolverInfo& solverInfo) override;
    // Bullet refreshes the box of every object each step; only the awake
    // ones move by themselves. An object that does not (a static collider)
    // is told of here when it is put somewhere new, and its box is refreshed
    // at the next step with the awake ones', in the world's order. On our
    // broadphase a refresh that finds the same box changes nothing, so the
    // pairs come and go exactly as if every box had been refreshed.
    void Placed(btCollisionObject& object) { placed_.push_back(&object); }
    void updateAabbs() override;
    // A new object is placed too: Bullet makes its first box without the
    // contact margin that every refresh adds.
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    // Our bodies have no motion states: their poses reach their transforms
    // through Physics, so Bullet's walk over every body to find none is skipped.
    void synchronizeMotionStates() override {}

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void calculateSimulationIslands() override;
    void integrateTransforms(btScalar timeStep) override;

private:
    // A dynamic body tied to something, the island it is in (Bullet's island
    // id: its root's place in the world's list) and its own place there.
    struct Tied {
        int island;
        int place;
        btCollisionObject* object;
    };

    struct TiedRange {
        std::vector<Tied>::iterator begin, end;
    };

    // Moves without turning and without continuous collision.
    bool Slides(const btRigidBody& body) const;
    static btTransform SlidTo(const btRigidBody& body, btScalar timeStep);

    // The index of a dynamic object among the tied ones (added if new), or
    // -1 for a static or kinematic one, which is marked as Bullet marks it.
    int Tie(btCollisionObject& object);
    int Root(int tied);
    void Unite(btCollisionObject& a, btCollisionObject& b);
    // Island sleeping: an island none of whose bodies is wide awake sleeps;
    // in any other island the sleeping bodies wake to want sleep again.
    static void DecideSleep(TiedRange island);
    // The island's bodies from `begin` on (an empty range at the end).
    TiedRange IslandAt(std::vector<Tied>::iterator begin);
    void CollectIslandManifolds();
    void SolveTiedIslands(btContactSolverInfo& solverInfo);
    void StepLoneBodies(const btContactSolverInfo& solverInfo);

    std::vector<btRigidBody*> others_;
    std::vector<btCollisionObject*> placed_;
    std::vector<char> isPlaced_;  // by place in the world's list
    std::vector<btCollisionObject*> tiedObjects_;
    std::vector<int> parent_;  // union-find over tiedObjects_
    std::vector<char> isTied_;  // by place in the world's list
    std::vector<Tied> tied_;    // sorted by island
    btAlignedObjectArray<btPersistentManifold*> islandManifolds_;
    btAlignedObjectArray<btCollisionObject*> solverBodies_;
    btAlignedObjectArray<btPersistentManifold*> solverManifolds_;
    btAlignedObjectArray<btTypedConstraint*> solverConstraints_;
};

}  // namespace rt
