// Draws every obstacle kind, labelled, on a wide road in a real landscape
// window (under xvfb-run in CI), eight to a picture in two rows of four read
// left to right, the near row first: obstacles_O1-O8.png,
// obstacles_O9-O16.png and obstacles_O17-O24.png, for the eye. They go into
// the folder named by CROWDRUN_SHOTS when it is set, else into a folder
// removed afterwards. Skipped without a display.
#include "../DrawingTest.h"
#include "../data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/app/Display.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/data/DataManager.h"
#include "game/levels/LevelDocument.h"
#include "game/prefabs/MapShapes.h"
#include "game/prefabs/ObstaclePrefabs.h"
#include "game/runner/Obstacle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Must stay a multiple of kPerPicture. Each picture builds a full eight, so 24 gives three
// pictures, while 25 would start a fourth that asks for O26 to O32 as well.
constexpr int kKinds = 24;
constexpr int kPerPicture = 8;
constexpr int kColumns = 4;
constexpr float kColumnStep = 11.0f;
constexpr float kRowStep = 11.0f;

TEST(ObstacleGalleryRender, EveryKindDrawsToPngs) {
    rt::Result<std::unique_ptr<rt::App>> opened = DrawingApp(1280, 720);
    if (!opened) GTEST_SKIP() << "no display: " << opened.error();
    const std::unique_ptr<rt::App> app = std::move(opened).value();

    TempFolder folder;
    // The temporary folder also serves as the save folder below, so the run writes its save data
    // there even when the pictures go elsewhere.
    const std::filesystem::path shots = ShotsFolder(folder.path() / "shots");
    DataManager::SetSaveFolder(folder.path());
    DataManager::SetConfigFolder(std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config");
    DataManager::Create()->OnInit();

    rt::GameObject* eye = rt::GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<rt::Camera>();
    eye->transform().SetPosition({0.0f, 17.0f, -17.0f});
    eye->transform().LookAt({0.0f, 0.0f, 7.0f});
    rt::GameObject* sun = rt::GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<rt::Light>()->SetIntensity(0.75f);
    rt::GameObject* road = rt::GameObject::Create("Road");
    road->AddComponent<rt::MeshRenderer>(rt::MeshKind::Box)->SetColor(MapShapes::kRoad);
    road->transform().SetLocalScale({50.0f, 0.5f, 40.0f});
    // The centre sits half the box's 0.5 height below zero, which puts the road's top at y 0,
    // where the obstacles stand. At 50 wide it reaches 8.5 beyond the outer columns at -16.5 and
    // 16.5.
    road->transform().SetPosition({0.0f, -0.25f, 10.0f});

    for (int first = 1; first <= kKinds; first += kPerPicture) {
        rt::GameObject* shelf = rt::GameObject::Create("Shelf");
        for (int n = first; n < first + kPerPicture; ++n) {
            const int slot = n - first;
            LevelObstacle plan;
            plan.kind = "O" + std::to_string(n);
            // Subtracting 1.5 centres the four columns on x 0, at -16.5, -5.5, 5.5 and 16.5. O6
            // has slot 5, so column 1 and row 1: x -5.5, z 11.
            plan.transform.position = {(static_cast<float>(slot % kColumns) - 1.5f) * kColumnStep, 0.0f,
                                       static_cast<float>(slot / kColumns) * kRowStep};
            Obstacle* obstacle = ObstaclePrefabs::Build(plan, &shelf->transform());
            ASSERT_NE(obstacle, nullptr) << plan.kind;
            obstacle->OnSpawn();
            rt::GameObject* label = rt::GameObject::Create("Label", &shelf->transform());
            label->transform().SetPosition(plan.transform.position + glm::vec3(0.0f, 3.5f, 0.0f));
            label->AddComponent<rt::WorldText>(plan.kind, 1.4f)->SetColor({0.1f, 0.1f, 0.15f, 1.0f});
        }
        // Gives the spawned obstacles some frames of motion before the picture is taken.
        app->Steps(20);
        const std::string name =
            "obstacles_O" + std::to_string(first) + "-O" + std::to_string(first + kPerPicture - 1) + ".png";
        const std::filesystem::path path = shots / name;
        // The folder named by CROWDRUN_SHOTS outlives the run, so an older picture of the same
        // name would satisfy the check below even if nothing was written now.
        std::filesystem::remove(path);
        app->RequestScreenshot(path.string());
        // The request is served by a frame, so the file is looked for only after this step.
        app->Step();
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        // The obstacles and labels are children of the shelf and go with it. The step lets that
        // happen before the next eight are built on the same spots.
        rt::GameObject::Destroy(shelf);
        app->Step();
    }
}

}  // namespace
