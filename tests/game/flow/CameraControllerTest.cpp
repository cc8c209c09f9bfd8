#include "../data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataManager.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/prefabs/CameraRig.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(CameraRigWorld, AJumpLiftsThePivotOnceAndASecondJumpMeanwhileChangesNothing) {
    const float startY = rig->pivotTF->localPosition().y;
    const float speed = rig->lerpSpeedVertical;
    rig->OnPlayerJump();
    EXPECT_FLOAT_EQ(rig->lerpSpeedVertical, speed * 0.35f);
    app.Steps(20);
    rig->OnPlayerJump();  // while the first one's lift runs
    EXPECT_FLOAT_EQ(rig->lerpSpeedVertical, speed * 0.35f);
    float highest = startY;
    for (int frame = 0; frame < 80; ++frame) {
        app.Step();
        highest = std::max(highest, rig->pivotTF->localPosition().y);
    }
    EXPECT_NEAR(highest, startY + 5.0f, 0.05f);
    EXPECT_NEAR(rig->pivotTF->localPosition().y, startY, 1e-3f);
    EXPECT_FLOAT_EQ(rig->lerpSpeedVertical, speed) << "the follow speed comes back";

    rig->OnPlayerJump();  // a later jump lifts again
    EXPECT_FLOAT_EQ(rig->lerpSpeedVertical, speed * 0.35f);
}

TEST_F(CameraRigWorld, AJumpsTimersGoWithADestroyedRig) {
    ASSERT_EQ(rt::Tweens::Get().activeCount(), 0u);
    rig->OnPlayerJump();
    EXPECT_TRUE(rt::Tweens::IsTweening(rig)) << "the 1.5 s restore is the rig's";
    rt::GameObject::Destroy(&rig->transform().parent()->gameObject());
    app.Steps(2);  // gone at the end of the first frame, its tweens dropped in the next
    EXPECT_EQ(rt::Tweens::Get().activeCount(), 0u);
    app.Steps(100);  // past the restore: nothing writes into the gone rig
}

}  // namespace
