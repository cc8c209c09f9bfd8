/*
 * Steps an app frame by frame to check how the loading overlay paces its bar against the scene
 * load behind it. The fixture's scene builder only raises a flag, so a test can tell the scene
 * being built from it becoming active. Two tests then follow the bar and the reveal through
 * isProgress, while the last sets the frame time by hand and calls UpdateProgress directly.
 */
#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/flow/LoadingManager.h"
#include "game/prefabs/LoadingOverlay.h"

#include <gtest/gtest.h>

namespace {

struct LoadingManagerTest : ::testing::Test {
    rt::App app;
    bool built = false;
    void SetUp() override {
        app.runtime().scenes().Register("GameScene", [this](rt::Scene&) { built = true; });
    }
};

}  // namespace

TEST_F(LoadingManagerTest, BarWaitsForTheSceneThenFillsInASecondAndRevealsAfterTheFade) {
    LoadingManager* loading = BuildLoadingOverlay();
    loading->speedProgress = 0.0f;  // the bar cannot move while loading
    loading->imgBlurFadeInTimes = 1.0f;
    EXPECT_TRUE(loading->isProgress);

    int frames = 0;
    // The cap turns a scene that is never built into a failed assert instead of an endless loop.
    for (; !built && frames < 10; ++frames) app.Step();
    ASSERT_TRUE(built);
    // Built at once, held back: the scene waits a frame at the last stage.
    EXPECT_FLOAT_EQ(loading->slider->value(), 0.0f);
    app.Step();
    EXPECT_EQ(app.runtime().scenes().active().name(), "Main");
    app.Steps(2);
    EXPECT_EQ(app.runtime().scenes().active().name(), "GameScene");

    int framesToFill = 0;
    // The bar fills here although speedProgress is still 0, so this last stretch does not depend
    // on that speed.
    while (loading->slider->value() < 1.0f && framesToFill < 200) {
        app.Step();
        ++framesToFill;
    }
    EXPECT_NEAR(framesToFill, 60, 2);  // one second of game time
    EXPECT_TRUE(loading->isProgress);
    // 58 frames stop just short of the one-second fade; the four after them pass it.
    app.Steps(58);
    EXPECT_TRUE(loading->isProgress);  // the fade to opaque takes imgBlurFadeInTimes
    app.Steps(4);
    EXPECT_FALSE(loading->isProgress);
    // The overlay survives the scene it loaded.
    EXPECT_EQ(loading->gameObject().scene(), &app.runtime().scenes().persistent());
}

TEST_F(LoadingManagerTest, AsAuthoredTheGameIsRevealedWithinAQuarterSecondOfItsScene) {
    LoadingManager* loading = BuildLoadingOverlay();
    int frames = 0;
    for (; !built && frames < 10; ++frames) app.Step();
    ASSERT_TRUE(built);
    int revealed = 0;
    while (loading->isProgress && revealed < 120) {
        app.Step();
        ++revealed;
    }
    // At 60 frames a second, 15 frames are 0.25 s.
    EXPECT_LE(revealed, 15) << "frames from the scene's build to the reveal";
    EXPECT_FLOAT_EQ(loading->slider->value(), 1.0f);
}

TEST_F(LoadingManagerTest, ProgressMovesAtMostAtItsSpeedAndNeverPastTheTarget) {
    LoadingManager* loading = BuildLoadingOverlay();
    app.Step();
    loading->curProgress = 0.0f;
    loading->speedProgress = 2.0f;
    // One call may move 2.0 * 0.1 = 0.2: from 0 it stops short of 0.5, then from 0.2 it could
    // reach 0.4 but halts at 0.3.
    rt::Time::BeginFrame(0.1f);
    loading->UpdateProgress(0.5f);
    EXPECT_NEAR(loading->curProgress, 0.2f, 1e-5f);
    loading->UpdateProgress(0.3f);
    EXPECT_NEAR(loading->curProgress, 0.3f, 1e-5f);
}
