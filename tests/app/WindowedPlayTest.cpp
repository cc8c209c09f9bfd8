// The windowed game as a player meets it: a real window, the real start-up,
// and a mouse that presses play, holds to run and clicks to punch, fed to the
// window as the desktop would send it.
#include "../game/data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/app/Display.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Master.h"
#include "game/foundation/UIManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartScene.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenWinGame.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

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

class WindowedGame : public ::testing::Test {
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
        StartScene::Build(&app_->display()->backend());
    }

    // Frames of a sixtieth of a second until `done` holds, at most `seconds` of them.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            app_->Step(1.0f / 60.0f);
        }
        return done();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app_->Step(1.0f / 60.0f);
    }
    void Click(glm::vec2 at) {
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        Frames(2);
        PushMouse(SDL_MOUSEBUTTONUP, at);
        Frames(1);
    }

    static bool Ready() {
        const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
        return master && master->isMasterReady;
    }

    TempFolder folder_;
    std::unique_ptr<rt::App> app_;
};

TEST_F(WindowedGame, ReachesTheHomeScreenAndPlaysTheFirstLevelToItsWinScreen) {
    ASSERT_TRUE(RunUntil(Ready, 20.0f)) << "start-up did not finish";
    ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
    ASSERT_TRUE(RunUntil([&] { return home->isShowing && home->cvg_Play->alpha() > 0.99f; }, 5.0f));

    rt::Canvas::UpdateAll();
    const rt::ScreenRect play = rt::RectTransform::Of(home->cvg_Play->gameObject())->screenRect();
    const glm::vec2 centre{play.x + 0.5f * play.width, play.y + 0.5f * play.height};
    Frames(90);  // the play control takes touches a moment after the screen shows
    Click(centre);
    GameManager& game = *GameManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return game.IsLevelStart(); }, 5.0f)) << "the play control did not start the level";

    // Hold to run straight down the road until the crowd reaches the fight.
    const glm::vec2 finger{0.5f * kWidth, 0.75f * kHeight};
    PushMouse(SDL_MOUSEBUTTONDOWN, finger);
    ASSERT_TRUE(RunUntil([&] { return game.IsLevelFight(); }, 90.0f)) << "the crowd never reached the fight";
    PushMouse(SDL_MOUSEBUTTONUP, finger);

    // Punch at a steady human rhythm until the win screen shows.
    ScreenWinGame* win = UIManager::Instance()->GetScreen<ScreenWinGame>();
    bool won = false;
    for (int tap = 0; tap < 200 && !won; ++tap) {
        Click(finger);
        won = RunUntil([&] { return win->isShowing; }, 0.4f);
    }
    if (!won) won = RunUntil([&] { return win->isShowing; }, 20.0f);
    EXPECT_TRUE(won) << "the level did not end on the win screen";
}

}  // namespace
