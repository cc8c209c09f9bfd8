#include "../data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/DataManager.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/prefabs/CameraRig.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The camera rig of the game scene following a bare target.
struct CameraRigWorld : ::testing::Test {
    TempFolder folder;
    rt::App app;
    rt::Transform* target = nullptr;
    CameraController* rig = nullptr;

    CameraRigWorld() {
        DataManager::SetSaveFolder(folder.path());
        DataManager::SetConfigFolder(std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config");
        DataManager::Create()->OnInit();
        rt::GameObject::Create("GameManager")->AddComponent<GameManager>()->OnInit();
        target = &rt::GameObject::Create("Target")->transform();
        rig = BuildCameraRig(target);
    }
};

TEST_F(CameraRigWorld, AFollowStepEasesAcrossAndAlongAtTheirRatesAndKeepsItsHeight) {
    rig->transform().SetPosition({0.0f, 0.5f, 0.0f});
    rig->offset = {1.0f, 0.0f, -2.0f};
    rig->lerpSpeedHorizontal = 5.0f;
    rig->lerpSpeedVertical = 10.0f;
    target->SetPosition({4.0f, 3.0f, 10.0f});  // a jumping crowd: the rig does not rise

    rig->OnUpdate(0.02f);
    const glm::vec3 p = rig->transform().position();
    EXPECT_FLOAT_EQ(p.x, 0.0f + (4.0f + 1.0f) * 0.1f);
    EXPECT_FLOAT_EQ(p.z, 0.0f + (10.0f - 2.0f) * 0.2f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);

    // A rate times the step of one or more snaps onto the target.
    rig->lerpSpeedVertical = 60.0f;
    rig->OnUpdate(0.02f);
    EXPECT_FLOAT_EQ(rig->transform().position().z, 8.0f);
}

TEST_F(CameraRigWorld, ALevelLoadPutsADetachedRigBackUnderItsParentAndStopsFollowing) {
    rt::Transform* parent = rig->transform().parent();
    rig->OnLevelStart(1);
    EXPECT_TRUE(rig->canFollow);
    rig->transform().SetParent(target);  // the boss fight takes it
    rig->transform().SetLocalPosition({3.0f, 2.0f, 1.0f});

    rig->OnLevelLoad(2);
    EXPECT_FALSE(rig->canFollow);
    EXPECT_EQ(rig->transform().parent(), parent);
    EXPECT_EQ(rig->transform().localPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
    app.Steps(40);  // the pivot settles on the start pose within half a second
    EXPECT_NEAR(glm::distance(rig->pivotTF->localPosition(), rig->pivotStartTF->localPosition()), 0.0f, 1e-3f);
}

}  // namespace
