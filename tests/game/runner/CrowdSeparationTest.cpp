#include "CrowdWorld.h"
#include "game/runner/CrowdSeparation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using crowd_test::CrowdWorld;

namespace {

// The closest two live members stand, and the farthest any stands from the crowd's centre.
struct Spread {
    float closest = std::numeric_limits<float>::max();
    float farthest = 0.0f;
};

Spread Measure(const Player& crowd) {
    std::vector<glm::vec2> at;
    for (const rt::Ref<PlayerEntity>& member : crowd.entitiesList)
        if (member && !member->IsDead()) at.push_back({member->GetPosition().x, member->GetPosition().z});
    glm::vec2 centre(0.0f);
    for (glm::vec2 p : at) centre += p;
    centre /= static_cast<float>(at.size());
    Spread spread;
    for (std::size_t i = 0; i < at.size(); ++i) {
        spread.farthest = std::max(spread.farthest, glm::distance(at[i], centre));
        for (std::size_t j = i + 1; j < at.size(); ++j) spread.closest = std::min(spread.closest, glm::distance(at[i], at[j]));
    }
    return spread;
}

// Fills the crowd up to `members`, `columns` wide at `spacing`, behind the first member.
void Pack(CrowdWorld& world, const PlayerEntity& first, int members, int columns, float spacing) {
    const glm::vec3 front = first.GetPosition();
    for (int i = 1; i < members; ++i) {
        const float x = (static_cast<float>(i % columns) - 0.5f * static_cast<float>(columns - 1)) * spacing;
        world.Member({front.x + x, 0.0f, front.z - spacing * static_cast<float>(i / columns + 1)});
    }
}

}  // namespace

TEST(CrowdSeparation, APairTooCloseEndsJustTouchingAndAFixedOneTakesNoShare) {
    CrowdSeparation separation(0.8f);
    separation.Add({0.0f, 0.0f}, true);
    separation.Add({0.4f, 0.0f}, true);   // 0.4 too close to the first
    separation.Add({5.0f, 0.0f}, true);   // far from everyone
    separation.Add({5.5f, 0.5f}, false);  // close to the third, and held in place
    const std::vector<glm::vec2> pushes = separation.Solve();
    ASSERT_EQ(pushes.size(), 4u);
    EXPECT_FLOAT_EQ(pushes[0].x, -0.2f);
    EXPECT_FLOAT_EQ(pushes[1].x, 0.2f);
    EXPECT_FLOAT_EQ(pushes[0].y, 0.0f);
    // The third takes all of the overlap along the diagonal; the fourth none.
    const float overlap = 0.8f - std::sqrt(0.5f);
    EXPECT_NEAR(glm::length(pushes[2]), overlap, 1e-5f);
    EXPECT_LT(pushes[2].x, 0.0f);
    EXPECT_EQ(pushes[3], glm::vec2(0.0f));
    // Each frame starts afresh.
    EXPECT_TRUE(separation.Solve().empty());
}

TEST(CrowdSeparation, EveryClosePairIsFoundWhereverItStraddlesTheCells) {
    // Pairs half a spacing apart at every angle, each far from the others,
    // over a patch of road; in the second case one member far up the road
    // makes the cells much wider than a spacing.
    for (const bool farAhead : {false, true}) {
        SCOPED_TRACE(farAhead ? "one member far ahead" : "a compact crowd");
        CrowdSeparation separation(0.8f);
        std::vector<glm::vec2> firsts, seconds;
        for (int i = 0; i < 120; ++i) {
            const float angle = 0.37f * static_cast<float>(i);
            const glm::vec2 at{static_cast<float>(i % 12) * 3.1f - 17.0f, static_cast<float>(i / 12) * 2.9f + 0.35f};
            firsts.push_back(at);
            seconds.push_back(at + 0.4f * glm::vec2(std::cos(angle), std::sin(angle)));
        }
        for (std::size_t i = 0; i < firsts.size(); ++i) {
            separation.Add(firsts[i], true);
            separation.Add(seconds[i], true);
        }
        if (farAhead) separation.Add({3.0f, 2000.0f}, true);
        const std::vector<glm::vec2> pushes = separation.Solve();
        ASSERT_EQ(pushes.size(), 2 * firsts.size() + (farAhead ? 1 : 0));
        for (std::size_t i = 0; i < firsts.size(); ++i) {
            EXPECT_NEAR(glm::distance(firsts[i] + pushes[2 * i], seconds[i] + pushes[2 * i + 1]), 0.8f, 1e-4f)
                << "pair " << i;
        }
        if (farAhead) {
            EXPECT_EQ(pushes.back(), glm::vec2(0.0f));
        }
    }
}

TEST(CrowdSeparation, AThousandMembersPackedTightSettleApartWithoutFlyingApart) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    Pack(world, *first, 1000, 20, 0.3f);
    world.Press();
    world.Seconds(3.0f);
    const Spread spread = Measure(*world.player);
    EXPECT_EQ(world.player->entitiesList.size(), 1000u);
    // Shoulder to shoulder: no pair much closer than two body radii...
    EXPECT_GT(spread.closest, 0.75f * 2.0f * PlayerEntity::kBodyRadius);
    // ...and no further out than a loosely packed disc of a thousand would reach.
    const float packedRadius = std::sqrt(1000.0f / 3.14159f) * 2.0f * PlayerEntity::kBodyRadius;
    EXPECT_LT(spread.farthest, 2.0f * packedRadius);
}

TEST(CrowdSeparation, ADenseCrowdThreadsAGapThreeLanesWide) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    Pack(world, *first, 300, 10, 0.8f);
    // Two walls across the road 10 m ahead, leaving three of the five lanes open.
    const float gap = 3.0f * 14.0f / 5.0f;
    const float wallZ = first->GetPosition().z + 10.0f;
    for (float side : {-1.0f, 1.0f}) {
        rt::GameObject* wall = rt::GameObject::Create("Wall");
        wall->transform().SetPosition({side * (0.5f * gap + 5.0f), 1.0f, wallZ});
        wall->AddComponent<rt::BoxCollider>()->SetSize({10.0f, 2.0f, 1.0f});
    }
    world.Press();
    world.Seconds(12.0f);
    int through = 0;
    for (const rt::Ref<PlayerEntity>& member : world.player->entitiesList)
        if (member && member->GetPosition().z > wallZ + 0.5f) ++through;
    EXPECT_GE(through, 285) << "of 300 passed between the walls";
    EXPECT_GT(Measure(*world.player).closest, 0.75f * 2.0f * PlayerEntity::kBodyRadius);
}
