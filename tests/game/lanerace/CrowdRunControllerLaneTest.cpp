// The race controller's lane services on real obstacles in a physics world.
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "game/lanerace/CrowdRunController.h"
#include "game/levels/LevelDocument.h"
#include "game/prefabs/CrowdMemberPrefab.h"
#include "game/prefabs/ObstaclePrefabs.h"
#include "game/runner/Character.h"
#include "game/runner/CharacterRun.h"
#include "game/runner/Obstacle.h"
#include "game/runner/PlayerEntity.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr float kSpacing = 8.33f;
constexpr float kRunnerZ = 10.0f;
// The red cube ("O1") is 1.5 m deep: its near face is 0.75 m before its centre.
constexpr float kCubeHalfDepth = 0.75f;

float LaneX(int lane) { return (static_cast<float>(lane) - 2.0f) * kSpacing; }

class CrowdRunControllerLanes : public ::testing::Test {
protected:
    CrowdRunControllerLanes() {
        // Inactive: only the lane services are under test, not a stage.
        holder_ = rt::GameObject::Create("CrowdRunController");
        holder_->SetActive(false);
        controller_ = holder_->AddComponent<CrowdRunController>();
        for (int lane = 0; lane < 5; ++lane) {
            rt::GameObject* point = rt::GameObject::Create("Lane", &holder_->transform());
            point->transform().SetPosition({LaneX(lane), 0.0f, 0.0f});
            controller_->laneArray.emplace_back(&point->transform());
        }
    }

    // A red cube in `lane` whose near face is `distance` ahead of the runner.
    void CubeAhead(int lane, float distance) {
        LevelObstacle cube;
        cube.kind = "O1";
        cube.transform.position = {LaneX(lane), 0.0f, kRunnerZ + distance + kCubeHalfDepth};
        ASSERT_NE(ObstaclePrefabs::Build(cube, nullptr), nullptr);
    }

    rt::App app_;
    rt::GameObject* holder_ = nullptr;
    CrowdRunController* controller_ = nullptr;
};

struct Ranking {
    const char* name;
    std::vector<std::optional<float>> distances;  // lanes 0..4, none = nothing ahead
    std::vector<int> ranking;
    std::vector<int> plannedChoice;  // for a runner in lane 0..4; empty = not checked
};

TEST_F(CrowdRunControllerLanes, RanksTheLanesFromMostBlockedToClearest) {
    const std::vector<Ranking> cases = {
        {"mixed", {20, 5, 40, std::nullopt, 10}, {1, 4, 0, 2, 3}, {0, 2, 3, 3, 3}},
        {"left clear side", {30, 8, 5, 50, std::nullopt}, {2, 1, 0, 3, 4}, {1, 0, 3, 4, 4}},
        {"nothing ahead", {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, {0, 1, 2, 3, 4},
         {1, 2, 3, 4, 4}},
        {"alternate lanes", {10, std::nullopt, 10, std::nullopt, 10}, {0, 2, 4, 3, 1}, {1, 1, 1, 2, 3}},
        {"tie", {2, 2, 1, std::nullopt, std::nullopt}, {2, 1, 0, 3, 4}, {}},
    };
    CharacterRun* run = rt::GameObject::Create("Runner")->AddComponent<CharacterRun>();
    run->avoidDuration = 1e9f;  // planned rule
    for (const Ranking& row : cases) {
        SCOPED_TRACE(row.name);
        for (int lane = 0; lane < 5; ++lane)
            if (row.distances[static_cast<std::size_t>(lane)]) CubeAhead(lane, *row.distances[static_cast<std::size_t>(lane)]);
        app_.Step();  // the world sees the new colliders

        const glm::vec3 runner{LaneX(2), 0.0f, kRunnerZ};
        const std::vector<int> ranking = controller_->GetSafeLaneIndexList(runner);
        EXPECT_EQ(ranking, row.ranking);
        run->SetSafeLaneIndexList(ranking);
        for (std::size_t lane = 0; lane < row.plannedChoice.size(); ++lane)
            EXPECT_EQ(run->GetSafeLaneIndex2(runner, static_cast<int>(lane)), row.plannedChoice[lane]) << "lane " << lane;

        std::vector<Obstacle*> cubes;
        rt::Runtime::Get().scenes().FindComponents(cubes);
        for (Obstacle* cube : cubes) rt::GameObject::Destroy(&cube->gameObject());
        app_.Step();
    }
}

TEST_F(CrowdRunControllerLanes, FindsLanesAndTheirStartPoints) {
    // Lanes that meet on the lines between them, as the race lays them out.
    controller_->laneWidth = 0.5f * kSpacing;
    for (int lane = 0; lane < 5; ++lane) {
        SCOPED_TRACE(lane);
        for (float off : {-4.0f, -1.0f, 0.0f, 1.0f, 4.0f})
            EXPECT_EQ(controller_->GetLaneIndex({LaneX(lane) + off, 0.0f, 40.0f}), lane) << "off " << off;
    }
    // Outside every lane, beyond the fences: treated as the middle lane.
    EXPECT_EQ(controller_->GetLaneIndex({LaneX(0) - 8.0f, 0.0f, 5.0f}), 2);
    EXPECT_EQ(controller_->GetLaneIndex({LaneX(4) + 30.0f, 0.0f, 0.0f}), 2);
    EXPECT_EQ(controller_->GetLaneIndex({LaneX(0) - 30.0f, 0.0f, 0.0f}), 2);

    const glm::vec3 lane0{LaneX(0), 0.0f, 0.0f};
    for (int index : {0, -1, 5, 17}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(controller_->GetLanePositionByIndex(index), lane0);
    }
    EXPECT_EQ(controller_->GetLanePositionByIndex(3), glm::vec3(LaneX(3), 0.0f, 0.0f));
}

}  // namespace

namespace {

// The planned rule answers lane 5 here (ranking 3, 4, 0, 1, 2 from lane 4);
// beside the road the race keeps the runner in lane 4 rather than send it
// across to lane 0.
TEST_F(CrowdRunControllerLanes, APlannedAnswerBesideTheRoadKeepsTheRunnerOnIt) {
    CubeAhead(0, 30.0f);
    CubeAhead(1, 40.0f);
    CubeAhead(3, 5.0f);
    CubeAhead(4, 10.0f);
    rt::GameObject* body = CrowdMemberPrefab::Template().Instantiate();
    auto* runner = body->GetComponent<PlayerEntity>();
    runner->SetPosition({LaneX(4), 0.0f, kRunnerZ});
    runner->GetCharacterRun()->avoidDuration = 1e9f;  // planned rule
    app_.Step();
    const std::vector<int> ranking = controller_->GetSafeLaneIndexList(runner->GetPosition());
    ASSERT_EQ(ranking, (std::vector<int>{3, 4, 0, 1, 2}));
    runner->GetCharacterRun()->SetSafeLaneIndexList(ranking);
    ASSERT_EQ(runner->GetCharacterRun()->GetSafeLaneIndex2(runner->GetPosition(), 4), 5);

    controller_->isInit = true;
    controller_->OnEnemyAvoid(runner);
    EXPECT_TRUE(controller_->moveLaneEntityList.empty());
    EXPECT_FALSE(runner->GetCharacterRun()->isMove);
}

}  // namespace
