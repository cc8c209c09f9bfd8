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
    Step();
    ASSERT_TRUE(links[3]->GetComponent<CharacterJoint>()->inWorld());
    Step(100);

    EXPECT_LT(links[3]->transform().position().y, -1.5f);
    EXPECT_NEAR(glm::length(links[0]->transform().TransformPoint({-0.5f, 0, 0})), 0.0f, 0.05f);
    for (int i = 1; i < 4; ++i) {
        const glm::vec3 start = links[i]->transform().TransformPoint({-0.5f, 0, 0});
        const glm::vec3 end = links[i - 1]->transform().TransformPoint({0.5f, 0, 0});
        EXPECT_LT(glm::length(start - end), 0.05f) << "joint " << i;
    }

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
