/*
 * Runs small scenes through the physics step and compares positions and speeds with values worked
 * out by hand. A typical test builds objects, steps once so that they join the world, sets speeds
 * or forces, and steps on to read the result from the transform. A step lasts 0.02 s, so 50 steps
 * make a second. AddBody's two flags are kinematic and gravity, and gravity is switched off where
 * it would blur the numbers.
 */
#include "PhysicsFixture.h"

using namespace rt;

// Force and Acceleration are scaled by the step's length, Impulse and VelocityChange are not;
// Force and Impulse are divided by the mass. For 10 on 2 kg that gives 0.1, 0.2, 5 and 10.
TEST_F(PhysicsFixture, ForceModesGiveTheExpectedVelocity) {
    struct Case {
        ForceMode mode;
        float speed;  // of a 2 kg body pushed with 10 along x, after one step
    };
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * Time::kFixedDeltaTime},
        {ForceMode::Acceleration, 10.0f * Time::kFixedDeltaTime},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        Rigidbody* body = AddBody(Make("body", {0, 0, 0}), false, false);
        body->SetMass(2.0f);
        // Brings the body into the world before it is pushed, so the next step shows the push
        // alone.
        Step();
        body->AddForce({10, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(body->velocity().x, c.speed, 1e-4f) << int(c.mode);
        // The new speed already moves the body within the same step: an impulse giving 5 moves it
        // 5 × 0.02 = 0.1.
        EXPECT_NEAR(body->transform().position().x, c.speed * Time::kFixedDeltaTime, 1e-4f) << int(c.mode);
        body->gameObject().SetActive(false);
    }
    Rigidbody* kinematic = AddBody(Make("kinematic", {0, 0, 0}), true, false);
    // A kinematic body must ignore forces, even one that sets speed directly.
    kinematic->AddForce({10, 0, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_EQ(kinematic->transform().position(), glm::vec3(0.0f));
}

// The push falls off linearly to nothing at radius 10: at distance 2 it is 10 × (1 - 2/10) = 8, at
// 6 it is 4, and 12 lies outside. Distance counts to the body's position, not to the surface of
// its sphere.
TEST_F(PhysicsFixture, ExplosionFallsOffWithDistance) {
    std::vector<Rigidbody*> bodies;
    for (float x : {2.0f, 6.0f, 12.0f}) {
        bodies.push_back(AddBody(Make("fragment", {x, 0, 0}), false, false));
        AddSphere(&bodies.back()->gameObject(), 0.25f);
    }
    Step();
    for (Rigidbody* body : bodies) body->AddExplosionForce(10.0f, {0, 0, 0}, 10.0f, 0.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(bodies[0]->velocity().x, 8.0f, 1e-3f);
    EXPECT_NEAR(bodies[1]->velocity().x, 4.0f, 1e-3f);
    EXPECT_EQ(bodies[2]->velocity(), glm::vec3(0.0f));  // out of reach
    EXPECT_NEAR(bodies[0]->velocity().y, 0.0f, 1e-4f);

    // Lowering the centre throws things upwards as well.
    bodies[1]->SetVelocity({0, 0, 0});
    // Lowering the centre by 6 for a body 6 away makes the direction a diagonal, so x and y come
    // out equal. The total stays 4, which shows that the falloff still uses the real centre: the
    // lowered one is about 8.5 away and would give about 1.5.
    bodies[1]->AddExplosionForce(10.0f, {0, 0, 0}, 10.0f, 6.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(bodies[1]->velocity().x, bodies[1]->velocity().y, 1e-3f);
    EXPECT_NEAR(glm::length(bodies[1]->velocity()), 4.0f, 1e-3f);
}

TEST_F(PhysicsFixture, DynamicBodiesWriteTheirTransformsAndRestOnStaticOnes) {
    AddBox(Make("ground", {0, -0.5f, 0}), {20, 1, 20});
    GameObject* ball = Make("ball", {0, 5, 0});
    Rigidbody* body = AddBody(ball);
    AddSphere(ball, 0.5f);
    Step(10);
    EXPECT_LT(ball->transform().position().y, 5.0f);
    EXPECT_NEAR(body->position().y, ball->transform().position().y, 1e-5f);
    Step(150);
    // The ground's top is at -0.5 + 0.5 = 0, so a ball of radius 0.5 rests with its centre at 0.5.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);

    // Placing the transform teleports it.
    ball->transform().SetPosition({3, 4, 0});
    Step();
    EXPECT_NEAR(ball->transform().position().x, 3.0f, 1e-4f);
    // Gravity acts during this step as well, so the height is only required to be close to 4.
    EXPECT_GT(ball->transform().position().y, 3.9f);
}

TEST_F(PhysicsFixture, KinematicBodiesFollowTheirTransformsAndPush) {
    GameObject* pusher = Make("pusher", {-3, 0, 0});
    Rigidbody* kinematic = AddBody(pusher, true);
    AddBox(pusher, {1, 1, 1});
    GameObject* ball = Make("ball", {0, 0, 0});
    Rigidbody* pushed = AddBody(ball, false, false);
    AddSphere(ball, 0.5f);
    Step();
    for (int i = 1; i <= 30; ++i) {
        // Moves 0.1 a step, a speed of 5. Box and ball touch when their centres are 1 apart, which
        // is at x = -1 after 20 steps, so the last ten steps do the pushing.
        pusher->transform().SetPosition({-3.0f + 0.1f * float(i), 0, 0});
        Step();
        EXPECT_NEAR(kinematic->position().x, pusher->transform().position().x, 1e-5f);
    }
    EXPECT_EQ(pusher->transform().position().x, kinematic->position().x);
    EXPECT_GT(pushed->velocity().x, 1.0f);
    EXPECT_GT(ball->transform().position().x, 0.2f);
}

TEST_F(PhysicsFixture, LocksHoldAxesStill) {
    Rigidbody* body = AddBody(Make("locked", {0, 2, 0}));
    AddBox(&body->gameObject(), {1, 1, 1});
    // Height and rotation are locked, while x is left free to show that the body still moves.
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    Step();
    body->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    // The upward 3 must be swallowed by the lock; the 1 along x should carry it about 0.2 in ten
    // steps.
    body->SetVelocity({1, 3, 0});
    Step(10);
    EXPECT_NEAR(body->transform().position().y, 2.0f, 1e-5f);
    EXPECT_GT(body->transform().position().x, 0.1f);
    EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsFixture, InterpolationDrawsBetweenTheLastTwoPoses) {
    GameObject* runner = Make("runner", {0, 0, 0});
    Rigidbody* body = AddBody(runner, false, false);
    AddSphere(runner, 0.5f);
    Step();
    body->SetVelocity({5, 0, 0});
    Step(2);
    const float last = runner->transform().position().x;
    physics.Interpolate(0.5f);
    // At speed 5 a step covers 0.1, so halfway between the last two poses is 0.05 behind the
    // latest.
    EXPECT_NEAR(runner->transform().position().x, last - 0.05f, 1e-4f);
    // The step starts from the physics pose, not the drawn one.
    Step();
    // Had the step begun from the drawn pose, this would be last + 0.05.
    EXPECT_NEAR(runner->transform().position().x, last + 0.1f, 1e-4f);
}

TEST_F(PhysicsFixture, DeactivatedBodiesLeaveTheWorldAndComeBack) {
    GameObject* crate = Make("crate", {0, 10, 0});
    Rigidbody* body = AddBody(crate);
    AddBox(crate, {1, 1, 1});
    Step();
    EXPECT_EQ(physics.bodyCount(), 1u);
    const float parkedAt = crate->transform().position().y;
    crate->SetActive(false);
    Step(20);
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.colliderCount(), 0u);
    EXPECT_FALSE(body->inWorld());
    // Compared exactly: a parked body must not move at all during the 20 steps.
    EXPECT_EQ(crate->transform().position().y, parkedAt);
    crate->SetActive(true);
    Step();
    EXPECT_EQ(physics.bodyCount(), 1u);
    EXPECT_EQ(physics.colliderCount(), 1u);
    EXPECT_TRUE(body->inWorld());
    EXPECT_LT(crate->transform().position().y, parkedAt);
}

// Both bodies have gravity off and different directions of travel, so motion leaking from parent
// to child shows up as a change in the hand's height.
TEST_F(PhysicsFixture, NestedBodiesEachKeepTheirOwnMotion) {
    // A ragdoll's bones are bodies below bodies: writing the parent's pose
    // must not drag the child away from its own.
    // The child joins the world first, as it may in any built hierarchy.
    GameObject* pelvis = Make("pelvis", {0, 5, 0});
    GameObject* hand = GameObject::Create("hand", &pelvis->transform());
    hand->transform().SetLocalPosition({2, 0, 0});
    // Added before the parent's body, to cover the order in which the child comes first.
    Rigidbody* child = AddBody(hand, false, false);
    AddSphere(hand, 0.2f);
    Rigidbody* parent = AddBody(pelvis, false, false);
    AddSphere(pelvis, 0.2f);
    Step();
    parent->SetVelocity({0, 1, 0});
    child->SetVelocity({1, 0, 0});
    Step(50);
    EXPECT_NEAR(pelvis->transform().position().y, 6.0f, 1e-3f);
    EXPECT_NEAR(hand->transform().position().x, 3.0f, 1e-3f);
    // The pelvis rose by 1 in this second; a hand dragged along with it would be at 6.
    EXPECT_NEAR(hand->transform().position().y, 5.0f, 1e-3f);

    physics.Interpolate(0.5f);
    // Both travel 0.02 a step, so drawing halfway puts them 0.01 behind. The hand's height must
    // survive the parent's drawn pose being written too.
    EXPECT_NEAR(pelvis->transform().position().y, 6.0f - 0.01f, 1e-3f);
    EXPECT_NEAR(hand->transform().position().x, 3.0f - 0.01f, 1e-3f);
    EXPECT_NEAR(hand->transform().position().y, 5.0f, 1e-3f);
    Step();
    EXPECT_NEAR(hand->transform().position().x, 3.02f, 1e-3f);
    EXPECT_NEAR(hand->transform().position().y, 5.0f, 1e-3f);
}

// The box comes back reaching to 0.5 and the ball starts at 0.45, so they overlap by 0.05 and a
// gentle push apart is allowed. Treated as a movement, 100 units in one step would be a speed of
// 5000.
TEST_F(PhysicsFixture, PooledKinematicBodyComesBackWithoutSpeed) {
    // Parked far away and brought back beside a ball: joining the world is a
    // teleport, not a sweep that would fling the ball.
    GameObject* runner = Make("runner", {-100, 0, 0});
    AddBody(runner, true, false);
    AddBox(runner, {1, 1, 1});
    GameObject* ball = Make("ball", {0.95f, 0, 0});
    Rigidbody* pushed = AddBody(ball, false, false);
    AddSphere(ball, 0.5f);
    Step();
    runner->SetActive(false);
    Step();
    runner->transform().SetPosition({0, 0, 0});
    runner->SetActive(true);
    Step();
    EXPECT_LT(glm::length(pushed->velocity()), 5.0f);
}

// The components exist before the world does, so its constructor or first steps must pick them up
// rather than rely on hearing of their activation.
TEST(PhysicsWorld, AdoptsComponentsActiveBeforeIt) {
    Runtime runtime;
    GameObject* crate = GameObject::Create("crate");
    crate->transform().SetPosition({0, 10, 0});
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
    Physics physics;
    physics.SyncTransforms();
    physics.Step(Time::kFixedDeltaTime);
    EXPECT_EQ(physics.bodyCount(), 1u);
    EXPECT_EQ(physics.colliderCount(), 1u);
    EXPECT_LT(crate->transform().position().y, 10.0f);
}

TEST_F(PhysicsFixture, BodyLetGoFromKinematicStandsOnTheGround) {
    // A neutral runner idles kinematic on the road, then joins the crowd.
    AddBox(Make("road", {0, -0.5f, 0}), {20, 1, 20});
    GameObject* runner = Make("runner", {0, 0, 0});
    Rigidbody* body = AddBody(runner, true);
    auto* capsule = runner->AddComponent<CapsuleCollider>();
    // Raises the capsule so that the runner's origin is at its feet, which makes a height of 0
    // mean standing on the road.
    capsule->SetCenter({0, 1, 0});
    Step(150);  // long enough to fall asleep
    body->SetIsKinematic(false);
    Step(50);
    EXPECT_NEAR(runner->transform().position().y, 0.0f, 0.02f);
}

// Group 0 stands for no group, so two bodies that both have 0 must still collide; only an equal
// group other than 0 lets them through.
TEST(Rigidbody, BodiesOfOneGroupPassThroughEachOtherButStillMeetEverythingElse) {
    struct Case {
        const char* name;
        int groupA, groupB;
        bool passThrough;
    };
    const Case cases[] = {
        {"no groups", 0, 0, false},
        {"different groups", 1, 2, false},
        {"one group", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no bodies of the previous one are left to bump into.
        PhysicsWorld w;
        // Two balls rolling at each other between two walls.
        auto ball = [&](float x, float vx, int group) {
            GameObject* go = PhysicsWorld::Make("ball", {x, 0, 0});
            PhysicsWorld::AddSphere(go, 0.5f);
            Rigidbody* body = PhysicsWorld::AddBody(go, false, false);
            body->SetCollisionGroup(group);
            // Steps the whole world, so the first ball is already rolling when the second joins.
            w.Step();
            body->SetVelocity({vx, 0, 0});
            return go;
        };
        PhysicsWorld::AddBox(PhysicsWorld::Make("left wall", {-4, 0, 0}), {1, 4, 4});
        PhysicsWorld::AddBox(PhysicsWorld::Make("right wall", {4, 0, 0}), {1, 4, 4});
        GameObject* a = ball(-1.5f, 4.0f, c.groupA);
        GameObject* b = ball(1.5f, -4.0f, c.groupB);
        w.Step(25);  // half a second: they meet in the middle after about 0.13 s
        const float ax = a->transform().position().x;
        const float bx = b->transform().position().x;
        if (c.passThrough) {
            // Unhindered, the first ball ends near 0.58 and the second near -0.5, so their order
            // along x has swapped.
            EXPECT_GT(ax, bx) << "each went through the other";
            // ...and the walls still stop them.
            EXPECT_LT(ax, 3.5f);
            EXPECT_GT(bx, -3.5f);
        } else {
            EXPECT_LT(ax, bx) << "they bounced off each other";
        }
    }
}

TEST(Rigidbody, AStaticColliderInAGroupIsPassedThroughByThatGroupAlone) {
    struct Case {
        const char* name;
        int floorGroup, bodyGroup;
        bool fallsThrough;
    };
    const Case cases[] = {
        {"floor in no group", 0, 1, false},
        {"body in another group", 1, 2, false},
        {"body in no group", 1, 0, false},
        {"both in one group", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        // The floor has no Rigidbody; the group is set on the collider itself.
        PhysicsWorld::AddBox(PhysicsWorld::Make("floor", {0, -0.5f, 0}), {10, 1, 10})->SetCollisionGroup(c.floorGroup);
        GameObject* ball = PhysicsWorld::Make("ball", {0, 1, 0});
        PhysicsWorld::AddSphere(ball, 0.5f);
        PhysicsWorld::AddBody(ball)->SetCollisionGroup(c.bodyGroup);
        w.Step(50);  // a second of falling
        const float y = ball->transform().position().y;
        if (c.fallsThrough) {
            // A free fall of one second takes the ball from 1 to roughly -3.9, far below the
            // floor; a ball that is held rests at 0.5.
            EXPECT_LT(y, -1.0f);
        } else {
            EXPECT_NEAR(y, 0.5f, 0.05f);
        }
    }
}

// Bodies that cannot turn take a short way through the step: it must come to
// what the whole one gives, drag, gravity and walls included.
TEST(Rigidbody, ABodyThatCannotTurnSlidesKeepsItsTurnAndIsStillDraggedPulledAndStopped) {
    PhysicsWorld w;
    // A turn other than the identity, so that a rotation being reset would be noticed as well as
    // one that drifts.
    const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    auto frozen = [&](const char* name, const glm::vec3& at, bool gravity) {
        GameObject* go = PhysicsWorld::Make(name, at);
        go->transform().SetRotation(turned);
        PhysicsWorld::AddSphere(go, 0.5f);
        Rigidbody* body = PhysicsWorld::AddBody(go, false, gravity);
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        return body;
    };
    Rigidbody* slider = frozen("slider", {0, 10, 0}, false);
    Rigidbody* dragged = frozen("dragged", {0, 20, 0}, false);
    dragged->SetDrag(1.0f);
    Rigidbody* faller = frozen("faller", {20, 3, 0}, true);
    PhysicsWorld::AddBox(PhysicsWorld::Make("floor", {20, -0.5f, 0}), {4, 1, 4});
    Rigidbody* stopped = frozen("stopped", {-20, 10, 0}, false);
    PhysicsWorld::AddBox(PhysicsWorld::Make("wall", {-17, 10, 0}), {1, 4, 4});
    // Lets the bodies join the world before they are given their speeds.
    w.Step();
    for (Rigidbody* body : {slider, dragged}) body->SetVelocity({3, 0, 1});
    stopped->SetVelocity({4, 0, 0});

    w.Step(50);  // a second
    // From (0, 10, 0) at (3, 0, 1) for one second, without drag or gravity.
    EXPECT_NEAR(glm::distance(slider->transform().position(), glm::vec3(3, 10, 1)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(slider->transform().rotation(), turned), 1.0f, 1e-6f) << "it turned";
    // Each step divides the speed by 1 + drag × 0.02 = 1.02. Starting from the length of (3, 0,
    // 1), about 3.16, fifty steps leave about 1.17.
    EXPECT_NEAR(glm::length(dragged->velocity()), std::sqrt(10.0f) * std::pow(1.0f + 0.02f, -50.0f), 1e-3f);
    EXPECT_NEAR(faller->transform().position().y, 0.5f, 0.05f) << "it did not fall onto the floor";
    // The wall's near face is at -17.5, so a ball of radius 0.5 stops at -18; without the wall it
    // would reach -16.
    EXPECT_NEAR(stopped->transform().position().x, -18.0f, 0.05f) << "the wall did not stop it";
}
