// Our dynamics world against Bullet's own, stepped side by side on the same
// scene: the islands it builds only for what touches something must leave
// every body exactly where, as fast and as awake as Bullet's islands do.
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/GroupedBroadphase.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// One bare world and what lives in it, on the broadphase our physics uses
// (every object in the tree of those that meet one another).
template <typename World>
struct Scene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    rt::GroupedBroadphase broadphase{[](const btCollisionObject&) { return rt::GroupedBroadphase::kFree; }};
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    Scene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Ground, a stack that settles and falls asleep, a chain hanging from
        // a joint to the world, a ball pushed along by a steady force, a top
        // spinning on its own, a kinematic pusher that walks into the stack
        // late and wakes it, a body that rests alone in the air and one that
        // a steady force drives through the air; a static wall is put in the
        // ball's way.
        Add(new btBoxShape(btVector3(30, 0.5f, 30)), 0.0f, {0, -0.5f, 0});
        for (int i = 0; i < 4; ++i) Add(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)), 1.0f, {0.05f * i, 0.5f + i, 0});
        btRigidBody* link = nullptr;
        for (int i = 0; i < 3; ++i) {
            btRigidBody* next = Add(new btSphereShape(0.3f), 1.0f, {8.0f + 0.8f * i, 6, 0});
            const btVector3 pivot(-0.4f, 0, 0);
            if (link) {
                Join(new btPoint2PointConstraint(*link, *next, btVector3(0.4f, 0, 0), pivot));
            } else {
                Join(new btPoint2PointConstraint(*next, pivot));
            }
            link = next;
        }
        Add(new btSphereShape(0.5f), 2.0f, {-6, 0.5f, 4});
        btRigidBody* top = Add(new btCylinderShape(btVector3(0.6f, 0.2f, 0.6f)), 1.0f, {-6, 4, -8});
        top->setGravity(btVector3(0, 0, 0));
        top->setAngularVelocity(btVector3(0.3f, 5, 0.1f));
        top->setFlags(top->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        btRigidBody* pusher = Add(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)), 0.0f, {-4, 0.5f, 0});
        pusher->setCollisionFlags(pusher->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        pusher->setActivationState(DISABLE_DEACTIVATION);
        btRigidBody* floating = Add(new btSphereShape(0.5f), 1.0f, {20, 10, 20});
        floating->setGravity(btVector3(0, 0, 0));
        Add(new btSphereShape(0.5f), 1.0f, {-20, 10, -20})->setGravity(btVector3(0, 0, 0));
        // A static wall, out of the way until it is put across the ball's way.
        Add(new btBoxShape(btVector3(0.5f, 2, 3)), 0.0f, {10, 30, 4});
    }

    btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& at) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.emplace_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    void Join(btTypedConstraint* joint) {
        joints.emplace_back(joint);
        world.addConstraint(joint, true);
    }

    void Step(int step) {
        btRigidBody& ball = *bodies[8];
        ball.applyCentralForce(btVector3(3, 0, 0));
        bodies[12]->applyCentralForce(btVector3(0, 0.5f, 1));
        btRigidBody& pusher = *bodies[10];
        if (step > 200) {
            btTransform t = pusher.getWorldTransform();
            t.setOrigin(t.getOrigin() + btVector3(0.02f, 0, 0));
            pusher.setWorldTransform(t);
        }
        if (step == 100) {
            btRigidBody& wall = *bodies[13];
            wall.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(10, 2, 4)));
            if constexpr (std::is_same_v<World, rt::DynamicsWorld>) world.Placed(wall);
        }
        world.stepSimulation(1.0f / 50.0f, 0);
    }
};

std::string Describe(const btRigidBody& body) {
    const btVector3& p = body.getWorldTransform().getOrigin();
    const btQuaternion q = body.getWorldTransform().getRotation();
    const btVector3& v = body.getLinearVelocity();
    const btVector3& w = body.getAngularVelocity();
    char text[256];
    std::snprintf(text, sizeof text, "at %a %a %a turned %a %a %a %a moving %a %a %a spinning %a %a %a state %d",
                  p.x(), p.y(), p.z(), q.x(), q.y(), q.z(), q.w(), v.x(), v.y(), v.z(), w.x(), w.y(), w.z(),
                  body.getActivationState());
    return text;
}

TEST(DynamicsWorld, StepsEveryBodyExactlyAsBulletsOwnWorldDoes) {
    Scene<btDiscreteDynamicsWorld> bullet;
    Scene<rt::DynamicsWorld> ours;
    bool slept = false, woken = false;
    for (int step = 1; step <= 400; ++step) {
        bullet.Step(step);
        ours.Step(step);
        for (std::size_t i = 0; i < bullet.bodies.size(); ++i)
            ASSERT_EQ(Describe(*ours.bodies[i]), Describe(*bullet.bodies[i])) << "body " << i << " at step " << step;
        const bool stackAsleep = !bullet.bodies[1]->isActive();
        slept |= stackAsleep;
        woken |= slept && !stackAsleep;
    }
    // The scene showed what it is there to show.
    EXPECT_TRUE(slept) << "the stack never fell asleep";
    EXPECT_TRUE(woken) << "the pusher never woke the stack";
    EXPECT_FALSE(bullet.bodies[11]->isActive()) << "the body resting alone never fell asleep";
    EXPECT_NEAR(bullet.bodies[8]->getWorldTransform().getOrigin().x(), 9.0f, 0.1f) << "the wall did not stop the ball";
    EXPECT_GT(bullet.bodies[12]->getWorldTransform().getOrigin().z(), -10.0f) << "the force did not drive the drifter";
}

}  // namespace
