#include "game/scenes/RaceScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/data/CrowdRunAsset.h"
#include "game/data/DataManager.h"
#include "game/flow/CameraController.h"
#include "game/flow/NewInputManager.h"
#include "game/foundation/UIManager.h"
#include "game/lanerace/CrowdRunController.h"
#include "game/levels/LevelDocument.h"
#include "game/prefabs/CameraRig.h"
#include "game/prefabs/CrowdMemberPrefab.h"
#include "game/prefabs/MapShapes.h"
#include "game/prefabs/ObstaclePrefabs.h"
#include "game/prefabs/SettingsPopupLayouts.h"
#include "game/prefabs/UiBuilder.h"
#include "game/runner/PlayerEntity.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/ScreenRun.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using namespace MapShapes;

constexpr float kRoadWidth = RaceScene::kLaneCount * RaceScene::kLaneSpacing;
// Over the run screen's canvas, under the loading overlay's.
constexpr int kPopupCanvasOrder = 40;
// The kinds that stand still and kill: a lane they stand in is plainly blocked.
constexpr std::array<const char*, 5> kObstacleKinds{"O2", "O1", "O4", "O3", "O22"};

float LaneX(int lane) { return (static_cast<float>(lane) - 0.5f * (RaceScene::kLaneCount - 1)) * RaceScene::kLaneSpacing; }

// The same road on every load: a fixed sequence, not the game's random draws,
// which the race itself uses.
struct RowPattern {
    std::uint32_t state = 0x2545F491u;
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

void BuildLight() {
    rt::GameObject* sky = rt::GameObject::Create("RenderSettings");
    auto* settings = sky->AddComponent<rt::RenderSettings>();
    settings->SetSkybox({{0.25f, 0.58f, 0.97f, 1.0f}, {0.78f, 0.91f, 1.0f, 1.0f}, {0.86f, 0.94f, 1.0f, 1.0f}});
    settings->SetFogColor({0.80f, 0.91f, 1.0f, 1.0f});
    settings->SetFogDistances(70.0f, 220.0f);
    settings->SetAmbientLight({0.62f, 0.64f, 0.72f, 1.0f});
    rt::GameObject* sun = rt::GameObject::Create("Directional Light");
    sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<rt::Light>()->SetIntensity(0.75f);
}

void BuildRoad(rt::Transform& parent) {
    const float length = RaceScene::kRoadLength;
    Shape("Asphalt", &parent, rt::MeshKind::Box, {0.0f, -0.25f, 0.5f * length - 20.0f}, {kRoadWidth, 0.5f, length + 40.0f},
          kRoad);
    for (int side = 0; side < 2; ++side) {
        const float x = (side == 0 ? -0.5f : 0.5f) * kRoadWidth;
        Shape("Fence", &parent, rt::MeshKind::Box, {x, 0.5f, 0.5f * length - 20.0f}, {0.3f, 1.0f, length + 40.0f},
              kFence);
    }
    // A white line between each two lanes.
    for (int lane = 1; lane < RaceScene::kLaneCount; ++lane) {
        const float x = LaneX(lane) - 0.5f * RaceScene::kLaneSpacing;
        Shape("LaneLine", &parent, rt::MeshKind::Box, {x, 0.01f, 0.5f * length - 20.0f}, {0.2f, 0.02f, length + 40.0f},
              kLaneMark);
    }
}

// Rows of obstacles down the road, one or two lanes of each row blocked,
// never the same lane twice in a row, so every row leaves a way through.
void BuildObstacles(rt::Transform& parent) {
    RowPattern pattern;
    int lastLane = -1;
    for (float z = RaceScene::kFirstRow; z < RaceScene::kRoadLength; z += RaceScene::kRowSpacing) {
        const int blocked = 1 + static_cast<int>(pattern.Next() % 2);
        for (int k = 0; k < blocked; ++k) {
            int lane = static_cast<int>(pattern.Next() % RaceScene::kLaneCount);
            if (lane == lastLane) lane = (lane + 2) % RaceScene::kLaneCount;
            lastLane = lane;
            LevelObstacle obstacle;
            obstacle.kind = kObstacleKinds[pattern.Next() % kObstacleKinds.size()];
            obstacle.transform.position = {LaneX(lane), 0.0f, z + static_cast<float>(k) * 4.0f};
            ObstaclePrefabs::Build(obstacle, &parent);
        }
    }
}

PlayerEntity* SpawnRunner(rt::SpawnPool& pool, rt::Transform& container) {
    rt::Transform* clone = pool.Spawn(&CrowdMemberPrefab::Template(), glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                      &container);
    auto* runner = clone->gameObject().GetComponent<PlayerEntity>();
    // Owned by the race's own pool: a runner that dies is parked (so the
    // player's can be revived) and goes with the scene.
    runner->AssignSelf(&pool);
    runner->SetMoveSpeed(RaceScene::kRunnerSpeed);
    return runner;
}

int LargestField() {
    const auto asset = DataManager::Instance()->GetDataConfig<CrowdRunAsset>();
    int largest = 1;
    if (asset)
        for (const CrowdRunAssetData& row : asset->dataList) largest = std::max(largest, row.totalEntity);
    return largest;
}

// The race's screen manager: its one screen is the run screen that came
// along from the game scene (already initialised there), so the platform's
// back key reaches it here as it does there; its one popup is the race's own
// notice, so a message for the player ("Ads not ready yet." when a revive
// finds no video) shows here as it does over a level.
void BuildScreenManager() {
    std::vector<ScreenRun*> race;
    rt::Runtime::Get().scenes().FindComponents(race, true);
    if (race.empty()) return;
    auto* manager = rt::GameObject::Create("UIManager")->AddComponent<UIManager>();
    manager->arrScreens.emplace_back(race.front());
    manager->dicScreens.emplace(race.front()->GetName(), race.front());
    rt::Canvas* popups = ui::MakeCanvas("Popups", kPopupCanvasOrder);
    PopupNotification* notice = BuildPopupNotification(popups->transform());
    manager->arrPopups.emplace_back(notice);
    manager->dicPopups.emplace(notice->GetName(), notice);
    notice->OnInit();
}

}  // namespace

void RaceScene::Register(rt::SceneManager& scenes) { scenes.Register(kName, Build); }

void RaceScene::Build(rt::Scene&) {
    BuildLight();
    BuildScreenManager();
    rt::GameObject* world = rt::GameObject::Create("Road");
    BuildRoad(world->transform());
    BuildObstacles(world->transform());

    // A drag across the whole screen in half a second crosses the road.
    rt::GameObject::Create("NewInputManager")->AddComponent<NewInputManager>()->factor =
        static_cast<float>(rt::Screen::width()) / 720.0f;

    rt::GameObject* holder = rt::GameObject::Create("CrowdRunController");
    holder->SetActive(false);  // wired before it starts
    auto* controller = holder->AddComponent<CrowdRunController>();
    for (int lane = 0; lane < kLaneCount; ++lane)
        controller->laneArray.push_back(
            &Node("Lane_" + std::to_string(lane), &holder->transform(), {LaneX(lane), 0.0f, 0.0f})->transform());
    controller->laneWidth = kLaneHalfWidth;
    auto* pool = Node("RunnerPool", &holder->transform())->AddComponent<rt::SpawnPool>();
    controller->playerContainer = &Node("PlayerContainer", &holder->transform())->transform();
    controller->enemyContainer = &Node("EnemyContainer", &holder->transform())->transform();
    controller->playerEntity = SpawnRunner(*pool, *controller->playerContainer);
    // A gold disc at its feet picks the player's runner out of the field,
    // whose colours may match its own.
    Shape("PlayerMarker", &controller->playerEntity->transform(), rt::MeshKind::Cylinder, {0.0f, 0.03f, 0.0f},
          {1.6f, 0.02f, 1.6f}, kGold);
    for (int i = 1; i < LargestField(); ++i) controller->enemyEntityList.emplace_back(SpawnRunner(*pool, *controller->enemyContainer));

    CameraController* camera = BuildCameraRig(&controller->playerEntity->transform());
    // High and far back: the whole width of the road in view.
    camera->pivotTF->SetLocalPosition({0.0f, 17.0f, -19.0f});
    camera->pivotTF->SetLocalEulerAngles({36.0f, 0.0f, 0.0f});
    camera->offset = {0.0f, 0.0f, 5.0f};
    camera->lerpSpeedHorizontal = 3.0f;
    controller->cameraController = camera;
    holder->SetActive(true);
}
