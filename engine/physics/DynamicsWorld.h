#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace rt {

// Bullet's discrete dynamics world with a short way for the bodies that
// cannot turn (all rotation frozen, no spin): a runner's capsule. Bullet
// moves every body by integrating its spin into a quaternion, normalising
// it and turning it back into a matrix, twice a step, and once more to look
// for fast movers, then damps it with two powers and rebuilds its inertia;
// for a body that only slides, all of that comes to "the same turn, the
// place moved by its velocity". Such bodies take that step here; every
// other body (and every one that moves continuously) goes Bullet's way.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {}

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    // Moves without turning and without continuous collision.
    bool Slides(const btRigidBody& body) const;
    static btTransform SlidTo(const btRigidBody& body, btScalar timeStep);

    std::vector<btRigidBody*> others_;
};

}  // namespace rt
