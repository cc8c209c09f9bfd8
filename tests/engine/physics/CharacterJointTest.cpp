#include "PhysicsFixture.h"

#include "engine/physics/CharacterJoint.h"

using namespace rt;

TEST_F(PhysicsFixture, JointedChainFallsAndStaysConnected) {
    // Four horizontal links, each jointed at its left end to the link
    // before; the first hangs from a fixed point in the world.
    std::vector<GameObject*> links;
    for (int i = 0; i < 4; ++i) {
        GameObject* link = Make("link", {0.5f + float(i), 0, 0}, 11);
        AddBody(link);
        auto* capsule = link->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.15f);
        capsule->SetHeight(1.0f);
        capsule->SetDirection(0);
        auto* joint = link->AddComponent<CharacterJoint>();
        joint->SetAnchor({-0.5f, 0, 0});
        if (i > 0) joint->SetConnectedBody(links.back()->GetComponent<Rigidbody>());
        links.push_back(link);
    }
    auto expectConnected = [&](const char* when) {
        EXPECT_LT(glm::length(links[0]->transform().TransformPoint({-0.5f, 0, 0})), 0.05f) << when;
        for (int i = 1; i < 4; ++i) {
            const glm::vec3 start = links[i]->transform().TransformPoint({-0.5f, 0, 0});
            const glm::vec3 end = links[i - 1]->transform().TransformPoint({0.5f, 0, 0});
            EXPECT_LT(glm::length(start - end), 0.05f) << "joint " << i << " " << when;
        }
    };
    Step();
    ASSERT_TRUE(links[3]->GetComponent<CharacterJoint>()->inWorld());
    Step(100);
    EXPECT_LT(links[3]->transform().position().y, -1.5f);
    expectConnected("after falling");

    // A ragdoll goes stiff (kinematic) and limp again: still one chain.
    for (GameObject* link : links) link->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Step(10);
    for (GameObject* link : links) {
        auto* body = link->GetComponent<Rigidbody>();
        body->SetIsKinematic(false);
        body->SetVelocity({0, 0, 3});
    }
    Step(50);
    expectConnected("after going limp");

    // Parking a link takes its joints out; bringing it back rejoins them.
    links[2]->SetActive(false);
    Step();
    EXPECT_FALSE(links[2]->GetComponent<CharacterJoint>()->inWorld());
    EXPECT_FALSE(links[3]->GetComponent<CharacterJoint>()->inWorld());
    links[2]->SetActive(true);
    Step();
    EXPECT_TRUE(links[2]->GetComponent<CharacterJoint>()->inWorld());
    EXPECT_TRUE(links[3]->GetComponent<CharacterJoint>()->inWorld());
}

TEST(PhysicsTeardown, EitherTheWorldOrTheRuntimeMayGoFirst) {
    // Each order tears down bodies, colliders, triggers and joints that are
    // in the world, with nothing left pointing at anything gone.
    auto build = [] {
        GameObject* root = GameObject::Create("root");
        root->AddComponent<Rigidbody>();
        root->AddComponent<SphereCollider>();
        GameObject* arm = GameObject::Create("arm", &root->transform());
        arm->transform().SetLocalPosition({1, 0, 0});
        arm->AddComponent<Rigidbody>();
        arm->AddComponent<BoxCollider>()->SetIsTrigger(true);
        arm->AddComponent<CapsuleCollider>();
        arm->AddComponent<CharacterJoint>()->SetConnectedBody(root->GetComponent<Rigidbody>());
        GameObject::Create("floor")->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    };
    auto step = [](Physics& physics) {
        physics.SyncTransforms();
        physics.Step(Time::kFixedDeltaTime);
        physics.DispatchTriggers();
    };
    {
        auto physics = std::make_unique<Physics>();
        Runtime runtime;
        build();
        step(*physics);
        EXPECT_EQ(physics->bodyCount(), 2u);
        // The runtime goes first here.
    }
    {
        Runtime runtime;
        auto physics = std::make_unique<Physics>();
        build();
        step(*physics);
        physics.reset();
        // Components outlive the world and still work on their own.
        runtime.scenes().active().objects().front()->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    }
}
