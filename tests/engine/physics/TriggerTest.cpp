#include "PhysicsFixture.h"

#include <functional>

using namespace rt;

namespace {

class TriggerLog : public Component {
public:
    std::vector<Component*> entered;

protected:
    void TriggerEntered(Component& other) override { entered.push_back(&other); }
};

struct TriggerScene : PhysicsWorld {
    // A static trigger box at the origin and a kinematic ball to the left.
    GameObject* gate = Make("gate", {0, 0, 0}, 8);
    BoxCollider* gateBox = AddBox(gate, {2, 2, 2}, true);
    TriggerLog* gateLog = gate->AddComponent<TriggerLog>();
    GameObject* ball = Make("ball", {-5, 0, 0}, 13);
    Rigidbody* ballBody = AddBody(ball, true, false);
    SphereCollider* ballSphere = AddSphere(ball, 0.5f);
    TriggerLog* ballLog = ball->AddComponent<TriggerLog>();

    void MoveBall(float x) {
        ball->transform().SetPosition({x, 0, 0});
        Step();
    }
};

struct TriggerTest : ::testing::Test, TriggerScene {};

}  // namespace

TEST_F(TriggerTest, EnterOncePerNewOverlapOnBothSides) {
    MoveBall(-5);
    EXPECT_TRUE(gateLog->entered.empty());
    MoveBall(0);
    ASSERT_EQ(gateLog->entered.size(), 1u);
    ASSERT_EQ(ballLog->entered.size(), 1u);
    EXPECT_EQ(gateLog->entered[0], ballSphere);
    EXPECT_EQ(ballLog->entered[0], gateBox);

    MoveBall(0.3f);  // still inside
    Step(3);
    EXPECT_EQ(gateLog->entered.size(), 1u);

    // Resizing a collider keeps it the same collider.
    gateBox->SetSize({3, 3, 3});
    Step();
    EXPECT_EQ(gateLog->entered.size(), 1u);

    MoveBall(5);  // out, then back in
    MoveBall(0);
    EXPECT_EQ(gateLog->entered.size(), 2u);
    EXPECT_EQ(ballLog->entered.size(), 2u);
}

TEST_F(TriggerTest, LeavingTheWorldEndsTheOverlap) {
    MoveBall(0);
    ASSERT_EQ(gateLog->entered.size(), 1u);

    // A pooled clone parked and brought back in the same place enters again.
    ball->SetActive(false);
    Step();
    EXPECT_EQ(physics.bodyCount(), 0u);
    ball->SetActive(true);
    Step();
    EXPECT_EQ(physics.bodyCount(), 1u);
    EXPECT_EQ(gateLog->entered.size(), 2u);

    // So does a collider disabled and enabled again.
    gateBox->SetEnabled(false);
    Step();
    gateBox->SetEnabled(true);
    Step();
    EXPECT_EQ(gateLog->entered.size(), 3u);
}

TEST(Trigger, SilencedPairsReportNothing) {
    struct Case {
        const char* name;
        std::function<void(TriggerScene&)> silence;
    };
    const Case cases[] = {
        {"trigger disabled", [](TriggerScene& t) { t.gateBox->SetEnabled(false); }},
        {"ball collider disabled", [](TriggerScene& t) { t.ballSphere->SetEnabled(false); }},
        {"ball detects no collisions", [](TriggerScene& t) { t.ballBody->SetDetectCollisions(false); }},
        {"layers kept apart", [](TriggerScene& t) { t.physics.layers().SetCollision(8, 13, false); }},
        {"ball moved to a layer kept apart",
         [](TriggerScene& t) {
             t.physics.layers().SetCollision(8, 5, false);
             t.ball->SetLayer(5);
         }},
        {"ball deactivated", [](TriggerScene& t) { t.ball->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerScene t;
        t.MoveBall(-5);
        c.silence(t);
        t.MoveBall(0);
        t.MoveBall(0.2f);
        EXPECT_TRUE(t.gateLog->entered.empty());
        EXPECT_TRUE(t.ballLog->entered.empty());
    }
}

TEST_F(PhysicsFixture, StaticCollidersMeetNoTriggers) {
    GameObject* zone = Make("zone", {0, 0, 0});
    AddBox(zone, {2, 2, 2}, true);
    auto* log = zone->AddComponent<TriggerLog>();
    GameObject* wall = Make("wall", {-5, 0, 0});
    AddBox(wall, {1, 1, 1});
    Step();
    wall->transform().SetPosition({0, 0, 0});
    Step(2);
    EXPECT_TRUE(log->entered.empty());
}

TEST_F(PhysicsFixture, ColliderOfACompoundBodyIsNamedAndTheBodyHearsIt) {
    // A falling body with two parts on different layers; the trigger only
    // meets the lower part's layer.
    physics.layers().SetCollision(9, 12, false);
    GameObject* runner = Make("runner", {0, 3, 0});
    AddBody(runner);
    auto* rootLog = runner->AddComponent<TriggerLog>();
    GameObject* upper = GameObject::Create("upper", &runner->transform());
    upper->SetLayer(12);
    upper->transform().SetLocalPosition({0, 1, 0});
    AddSphere(upper, 0.5f);
    GameObject* lower = GameObject::Create("lower", &runner->transform());
    lower->SetLayer(13);
    SphereCollider* feet = AddSphere(lower, 0.5f);
    auto* lowerLog = lower->AddComponent<TriggerLog>();

    GameObject* sensor = Make("sensor", {0, 0, 0}, 9);
    AddBox(sensor, {4, 1, 4}, true);
    auto* sensorLog = sensor->AddComponent<TriggerLog>();

    Step(60);  // falls through the sensor
    ASSERT_EQ(sensorLog->entered.size(), 1u);
    EXPECT_EQ(sensorLog->entered[0], feet);
    EXPECT_EQ(lowerLog->entered.size(), 1u);
    EXPECT_EQ(rootLog->entered.size(), 1u);
    EXPECT_LT(runner->transform().position().y, -1.0f);
}

TEST_F(PhysicsFixture, DisablingTheColliderInADeliveryStopsLaterPairs) {
    // Two balls reach the end line in the same step; the first to hear of it
    // turns the line off, so the second never does.
    GameObject* line = Make("line", {0, 0, 0});
    BoxCollider* lineBox = AddBox(line, {10, 1, 1}, true);
    struct Closer : Component {
        BoxCollider* line = nullptr;
        int heard = 0;
        void TriggerEntered(Component&) override {
            ++heard;
            line->SetEnabled(false);
        }
    };
    std::vector<Closer*> closers;
    for (float x : {-2.0f, 2.0f}) {
        GameObject* ball = Make("ball", {x, 0, -3});
        AddBody(ball, true, false);
        AddSphere(ball, 0.4f);
        closers.push_back(ball->AddComponent<Closer>());
        closers.back()->line = lineBox;
    }
    Step();
    for (Closer* c : closers) c->transform().SetPosition(c->transform().position() + glm::vec3(0, 0, 3));
    Step();
    EXPECT_EQ(closers[0]->heard + closers[1]->heard, 1);
}

TEST_F(PhysicsFixture, StaticTriggerMovedByItsTransformMeetsABody) {
    // A saw blade is a static trigger swept along by a tween.
    GameObject* blade = Make("blade", {-4, 0, 0});
    BoxCollider* bladeBox = AddBox(blade, {1, 1, 1}, true);
    GameObject* ball = Make("ball", {0, 0, 0});
    AddBody(ball, false, false);
    AddSphere(ball, 0.5f);
    auto* log = ball->AddComponent<TriggerLog>();
    for (int i = 0; i < 8 && log->entered.empty(); ++i) {
        blade->transform().SetPosition({-4.0f + 0.5f * float(i + 1), 0, 0});
        Step();
    }
    ASSERT_EQ(log->entered.size(), 1u);
    EXPECT_EQ(log->entered[0], bladeBox);
    EXPECT_LT(blade->transform().position().x, -0.9f);  // met on first touch, not later
}

// The bodies of one group share a broadphase tree of their own that is never
// searched against itself; everything else must still find them there.
TEST(Trigger, APackedGroupStillMeetsTriggersAnswersQueriesAndMeetsAgainOnceUngrouped) {
    PhysicsWorld w;
    GameObject* gate = PhysicsWorld::Make("gate", {0, 0, 6}, 8);
    PhysicsWorld::AddBox(gate, {20, 2, 0.5f}, true);
    TriggerLog* gateLog = gate->AddComponent<TriggerLog>();
    // Five balls in a row, each overlapping the next, running at the gate.
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 5; ++i) {
        GameObject* go = PhysicsWorld::Make("ball", {0.6f * static_cast<float>(i), 0, 0});
        PhysicsWorld::AddSphere(go, 0.5f);
        Rigidbody* body = PhysicsWorld::AddBody(go, false, false);
        body->SetCollisionGroup(1);
        balls.push_back(body);
    }
    w.Step();
    std::vector<Collider*> found;
    w.physics.OverlapSphere({1.2f, 0, 0}, 2.0f, PhysicsLayers::kAllLayers, found);
    EXPECT_EQ(found.size(), 5u) << "every member is seen by an overlap query";
    RaycastHit hit;
    ASSERT_TRUE(w.physics.SphereCast({1.2f, 0, -5}, 0.1f, {0, 0, 1}, 10.0f, PhysicsLayers::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 4.4f, 0.05f) << "a cast stops at the nearest member's surface";

    for (Rigidbody* body : balls) body->SetVelocity({0, 0, 5});
    w.Step(75);  // a second and a half: all of them through the gate
    EXPECT_EQ(gateLog->entered.size(), 5u) << "each member met the gate once";
    for (Rigidbody* body : balls) EXPECT_NEAR(body->position().z, 7.5f, 0.1f) << "nobody pushed anybody";

    // Out of the group, the overlapping neighbours push each other apart.
    for (Rigidbody* body : balls) {
        body->SetVelocity({0, 0, 0});
        body->SetCollisionGroup(0);
    }
    w.Step(25);
    for (std::size_t i = 1; i < balls.size(); ++i)
        EXPECT_GT(glm::distance(balls[i]->position(), balls[i - 1]->position()), 0.9f);
}
