// The lane race in a real window, entered from the home screen's race
// control, with the mouse fed to the window as the desktop would send it.
#include "WindowedWorld.h"

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/DataManager.h"
#include "game/flow/CameraController.h"
#include "game/foundation/UIManager.h"
#include "game/lanerace/CrowdRunController.h"
#include "game/runner/PlayerEntity.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class WindowedRace : public WindowedWorld {
protected:
    // Looked up anew on each call and null while the scenes hold no controller, so StartRace can
    // poll it as the race comes up.
    static CrowdRunController* Race() { return rt::Runtime::Get().scenes().FindComponent<CrowdRunController>(); }
    static ScreenRun* Screen() {
        std::vector<ScreenRun*> screens;
        rt::Runtime::Get().scenes().FindComponents(screens, true);
        return screens.empty() ? nullptr : screens.front();
    }
    static bool Shown(const rt::CanvasGroup* group) { return group && group->alpha() > 0.99f; }

    // From launch through the home screen's race control until the runners run.
    void StartRace() {
        ASSERT_TRUE(RunUntil(Ready, 20.0f)) << "start-up did not finish";
        ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
        ASSERT_TRUE(RunUntil([&] { return home->isShowing && home->cvGroup->alpha() > 0.99f; }, 5.0f));
        // The condition never holds, so this is a plain wait: 1.5 s at 60 steps a second is 90
        // frames.
        RunUntil([] { return false; }, 1.5f);  // the home controls take touches once they have settled
        Click(*home->btnRace);
        // Race() is tested first because it is null until the controller exists, and isStart is
        // read through it.
        ASSERT_TRUE(RunUntil([] { return Race() && Race()->isStart && Shown(Screen()->groupRun.get()); }, 15.0f))
            << "the race control did not start a race";
    }
};

// Where the camera and every runner stand.
std::vector<glm::vec3> Track(const CrowdRunController& race) {
    // The order is fixed: the camera, then the player, then the lane runners; the test below reads
    // the player as held[1].
    std::vector<glm::vec3> at{race.cameraController->transform().position(), race.playerEntity->GetPosition()};
    for (const PlayerEntity* runner : race.laneEntityList) at.push_back(runner->GetPosition());
    return at;
}

TEST_F(WindowedRace, TheResumeCountdownHoldsTheTrackWhileTheMouseDragsAcrossTheRoad) {
    StartRace();
    CrowdRunController& race = *Race();
    ScreenRun& screen = *Screen();
    RunUntil([] { return false; }, 1.0f);
    Click(*screen.btnPause);
    ASSERT_TRUE(race.isPause) << "the pause control did not pause";
    Click(*screen.btnNo);
    ASSERT_TRUE(screen.isUnPause) << "GO ON did not start the countdown";

    const std::vector<glm::vec3> held = Track(race);
    glm::vec2 finger{0.5f * kWidth, 0.75f * kHeight};
    PushMouse(SDL_MOUSEBUTTONDOWN, finger);
    int frames = 0;
    // Counts the steps that end with the countdown still on. The cap of 300, 5 s of game time,
    // makes a countdown that never ends fail the assertion below instead of looping forever.
    for (; screen.isUnPause && frames < 300; ++frames) {
        // From x = 135 the finger goes right 2 pixels a frame for 40 frames, to 215, then back
        // left, so both directions are tried.
        finger.x += frames < 40 ? 2.0f : -2.0f;
        PushMouse(SDL_MOUSEMOTION, finger);
        Frames(1);
        // The step that ends the countdown may already move the runners, so it is neither compared
        // nor counted.
        if (!screen.isUnPause) break;
        ASSERT_EQ(Track(race), held) << "the track moved at frame " << frames << " of the countdown";
    }
    PushMouse(SDL_MOUSEBUTTONUP, finger);
    // 170 frames are about 2.8 s; the three frames Click ran on GO ON came before the count.
    EXPECT_GE(frames, 170) << "the countdown was short";
    ASSERT_FALSE(screen.isUnPause) << "the countdown never ended";
    RunUntil([] { return false; }, 0.5f);
    EXPECT_GT(race.playerEntity->GetPosition().z, held[1].z + 2.0f) << "the race did not go on";
}

}  // namespace
