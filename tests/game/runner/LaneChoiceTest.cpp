#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/prefabs/CrowdMemberPrefab.h"
#include "game/runner/CharacterRun.h"
#include "game/runner/PlayerEntity.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

struct LaneChoiceTest : ::testing::Test {
    rt::App app;
    CharacterRun* run = rt::GameObject::Create("Runner")->AddComponent<CharacterRun>();
};

struct PlannedCase {
    std::vector<int> ranking;  // most blocked first, clearest last
    int lane;
    int expected;
    std::vector<int> path;
};

}  // namespace

TEST_F(LaneChoiceTest, PlannedRuleStepsTowardsTheClearestLaneButNeverIntoTheMostBlocked) {
    const PlannedCase cases[] = {
        {{1, 2, 3}, 2, 3, {2, 3}},
        {{2, 1, 0}, 1, 0, {1, 0}},
        {{3, 2, 4}, 2, 1, {2, 1}},           // the first step would enter lane 3: it turns
        {{3, 1, 2, 4}, 2, 2, {2, 3}},        // the step is the most blocked lane: stay
        {{3, 4, 0, 1, 2}, 4, 5, {4, 5, 4, 5}},  // no clamp to the road
    };
    for (const PlannedCase& c : cases) {
        run->SetSafeLaneIndexList(c.ranking);
        EXPECT_EQ(run->GetSafeLaneIndex2({}, c.lane), c.expected) << "lane " << c.lane;
        EXPECT_EQ(run->testSafeLaneList, c.path) << "lane " << c.lane;
        EXPECT_EQ(run->testLaneList, c.ranking);
    }
    run->SetSafeLaneIndexList({0, 1, 4});
    EXPECT_EQ(run->GetSafeLaneIndex2({}, 2), 2);  // a lane not ranked stays where it is
}

TEST_F(LaneChoiceTest, ShortRankingUsesTheLanesOfTheLastLongOne) {
    run->SetSafeLaneIndexList({1, 2, 3});
    run->GetSafeLaneIndex2({}, 2);
    run->SetSafeLaneIndexList({0, 4});
    // Lanes 1 and 3 were both beside lane 2: neither side is free, the random rule answers.
    const int lane = run->GetSafeLaneIndex2({}, 2);
    EXPECT_TRUE(lane >= 1 && lane <= 3);
    EXPECT_TRUE(run->testLaneList.empty());

    run->SetSafeLaneIndexList({0, 3, 4});
    run->GetSafeLaneIndex2({}, 4);  // remembers 0, 3, 4
    run->SetSafeLaneIndexList({4});
    EXPECT_EQ(run->GetSafeLaneIndex2({}, 1), 2);  // lane 3 is two to the right, so right is free
    run->SetSafeLaneIndexList({0, 3, 4});
    run->GetSafeLaneIndex2({}, 4);
    run->SetSafeLaneIndexList({});
    EXPECT_EQ(run->GetSafeLaneIndex2({}, 3), 2);  // lane 4 is beside it on the right; lane 0 is far to the left
}

TEST_F(LaneChoiceTest, RandomRuleStaysOnTheRoad) {
    rt::Random::Seed(3);
    std::set<int> fromLeft, fromRight;
    for (int i = 0; i < 200; ++i) {
        fromLeft.insert(run->GetSafeLaneIndex1({}, 0));
        fromRight.insert(run->GetSafeLaneIndex1({}, 4));
    }
    EXPECT_EQ(fromLeft, (std::set<int>{0, 1}));
    EXPECT_EQ(fromRight, (std::set<int>{3, 4}));
}

TEST_F(LaneChoiceTest, PlannedWhileTheAvoidTimeLastsThenRandom) {
    run->avoidTimes = 0.0f;
    run->avoidDuration = 0.5f;
    run->SetSafeLaneIndexList({3, 2, 4});
    EXPECT_EQ(run->GetSafeLaneIndex({}, 2), 1);
    run->OnUpdate(0.6f);
    run->testSafeLaneList.clear();
    run->GetSafeLaneIndex({}, 2);
    EXPECT_TRUE(run->testSafeLaneList.empty());  // the planned rule did not run
}

TEST_F(LaneChoiceTest, AvoidIsRaisedOncePerRequest) {
    int raised = 0;
    run->OnCharacterAvoid.AddListener([&](Character*) { ++raised; });
    run->Avoid();
    run->Avoid();
    EXPECT_EQ(raised, 1);
    run->Run();
    run->Avoid();
    EXPECT_EQ(raised, 2);
}

TEST_F(LaneChoiceTest, LaneMoveRunsSidewaysForItsDurationThenStraight) {
    rt::GameObject* object = CrowdMemberPrefab::Template().Instantiate();
    auto* member = object->GetComponent<PlayerEntity>();
    CharacterRun* lanes = member->characterRun.get();
    int completed = 0;
    lanes->MoveToLandByIndex({3.0f, 0.0f, 0.0f}, 3, 1.0f, 1.0f, [&] { ++completed; });
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 59; ++i) lanes->OnUpdate(dt);
    EXPECT_NEAR(member->cachedRigidbody->velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(member->cachedRigidbody->velocity().z, 5.0f, 1e-4f);
    for (int i = 0; i < 3; ++i) lanes->OnUpdate(dt);
    EXPECT_FALSE(lanes->isMove);
    EXPECT_NEAR(member->cachedRigidbody->velocity().x, 0.0f, 1e-6f);
    EXPECT_EQ(completed, 1);

    // A move replaced by another never calls back.
    lanes->MoveToLandByIndex({3.0f, 0.0f, 0.0f}, 3, 1.0f, 1.0f, [&] { completed += 10; });
    lanes->MoveToLandByIndex({0.0f, 0.0f, 0.0f}, 2, 1.0f, 0.1f, [&] { ++completed; });
    for (int i = 0; i < 10; ++i) lanes->OnUpdate(dt);
    EXPECT_EQ(completed, 2);
}
