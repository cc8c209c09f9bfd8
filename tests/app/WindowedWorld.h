// The real game in a real window, with the mouse and keys fed to the window
// as the desktop would send them: the fixture the windowed tests share.
#pragma once

#include "../game/data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/app/Display.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/Master.h"
#include "game/scenes/RaceScene.h"
#include "game/scenes/StartScene.h"

#include <SDL2/SDL.h>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

inline constexpr int kWidth = 270;
inline constexpr int kHeight = 480;

inline void PushMouse(Uint32 type, glm::vec2 at) {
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

inline void PushEscape() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SDLK_ESCAPE;
        event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&event);
    }
}

class WindowedWorld : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
        DataManager::SetSaveFolder(folder_.path());
        rt::WindowOptions window;
        window.width = kWidth;
        window.height = kHeight;
        window.vsync = false;
        auto display = rt::Display::Open(window);
        ASSERT_TRUE(display) << display.error();
        rt::AppOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.seed = 3;
        app_ = std::make_unique<rt::App>(options, std::move(display).value());
        GameScene::Register(app_->runtime().scenes());
        RaceScene::Register(app_->runtime().scenes());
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
    // A click in the middle of what `component` is drawn on, as laid out now.
    void Click(const rt::Component& component) { Click(Centre(component)); }
    // The middle of what `component` is drawn on, as laid out now.
    static glm::vec2 Centre(const rt::Component& component) {
        rt::Canvas::UpdateAll();
        const rt::ScreenRect rect = rt::RectTransform::Of(component.gameObject())->screenRect();
        return {rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    }
    void Back() {
        PushEscape();
        Frames(2);
    }

    static bool Ready() {
        const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
        return master && master->isMasterReady;
    }

    TempFolder folder_;
    std::unique_ptr<rt::App> app_;
};
