// The lane race in a real window, entered from the home screen's race
// control, with the mouse fed to the window as the desktop would send it.
#include "../game/data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/app/Display.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataManager.h"
#include "game/flow/CameraController.h"
#include "game/scenes/Master.h"
#include "game/foundation/UIManager.h"
#include "game/lanerace/CrowdRunController.h"
#include "game/runner/PlayerEntity.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/RaceScene.h"
#include "game/scenes/StartScene.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenRun.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

void PushMouse(Uint32 type, glm::vec2 at) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = static_cast<int>(at.x);
        event.motion.y = static_cast<int>(at.y);
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<int>(at.x);
        event.button.y = static_cast<int>(at.y);
    }
    SDL_PushEvent(&event);
}

class WindowedRace : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
        DataManager::SetSaveFolder(folder_.path());
        std::string error;
        rt::WindowOptions window;
        window.width = kWidth;
        window.height = kHeight;
        window.vsync = false;
        auto display = rt::Display::Open(window, &error);
        ASSERT_TRUE(display) << error;
        rt::AppOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.seed = 3;
        app_ = std::make_unique<rt::App>(options, std::move(display));
        GameScene::Register(app_->runtime().scenes());
        RaceScene::Register(app_->runtime().scenes());
        StartScene::Build(&app_->display()->backend());
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Frame() { app_->Step(1.0f / 60.0f); }
    void Click(const rt::Component& component) {
        rt::Canvas::UpdateAll();
        const rt::ScreenRect rect = rt::RectTransform::Of(component.gameObject())->screenRect();
        const glm::vec2 centre{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
        PushMouse(SDL_MOUSEBUTTONDOWN, centre);
        Frame();
        Frame();
        PushMouse(SDL_MOUSEBUTTONUP, centre);
        Frame();
    }

    static CrowdRunController* Race() { return rt::Runtime::Get().scenes().FindComponent<CrowdRunController>(); }
    static ScreenRun* Screen() {
        std::vector<ScreenRun*> screens;
        rt::Runtime::Get().scenes().FindComponents(screens, true);
        return screens.empty() ? nullptr : screens.front();
    }
    static bool Shown(const rt::CanvasGroup* group) { return group && group->alpha() > 0.99f; }

    // From launch through the home screen's race control until the runners run.
    void StartRace() {
        ASSERT_TRUE(RunUntil(
            [] {
                const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
                return master && master->isMasterReady;
            },
            20.0f))
            << "start-up did not finish";
        ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
        ASSERT_TRUE(RunUntil([&] { return home->isShowing && home->cvGroup->alpha() > 0.99f; }, 5.0f));
        RunUntil([] { return false; }, 1.5f);  // the home controls take touches once they have settled
        Click(*home->btnRace);
        ASSERT_TRUE(RunUntil([] { return Race() && Race()->isStart && Shown(Screen()->groupRun.get()); }, 15.0f))
            << "the race control did not start a race";
    }

    TempFolder folder_;
    std::unique_ptr<rt::App> app_;
};

// Where the camera and every runner stand.
std::vector<glm::vec3> Track(const CrowdRunController& race) {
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
    for (; screen.isUnPause && frames < 300; ++frames) {
        finger.x += frames < 40 ? 2.0f : -2.0f;
        PushMouse(SDL_MOUSEMOTION, finger);
        Frame();
        if (!screen.isUnPause) break;
        ASSERT_EQ(Track(race), held) << "the track moved at frame " << frames << " of the countdown";
    }
    PushMouse(SDL_MOUSEBUTTONUP, finger);
    EXPECT_GE(frames, 170) << "the countdown was short";
    ASSERT_FALSE(screen.isUnPause) << "the countdown never ended";
    RunUntil([] { return false; }, 0.5f);
    EXPECT_GT(race.playerEntity->GetPosition().z, held[1].z + 2.0f) << "the race did not go on";
}

}  // namespace
