#pragma once

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiEvents.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The scene runtime with routines and tweens, stepped in the frame loop's
// order at a fixed 0.1 s, a 540 x 960 window and the log captured.
struct FoundationWorld : ::testing::Test {
    static constexpr float kStep = 0.1f;

    rt::Runtime runtime;
    rt::Routines routines;
    rt::Tweens tweens;
    LogCapture log;

    FoundationWorld() {
        rt::Screen::SetSize(540, 960);
        rt::Input::Reset();
        rt::UiEvents::Reset();
        rt::Log::SetEnabled(true);
    }
    ~FoundationWorld() override {
        rt::UiEvents::Reset();
    }

    void Step() {
        rt::Input::BeginFrame();
        rt::Time::BeginFrame(kStep);
        rt::UiEvents::Step({rt::Input::pointerPosition(), rt::Input::pointerDown(), rt::Input::pointerHeld(),
                            rt::Input::pointerUp()});
        runtime.lifecycle().RunFrame();
        routines.ResumeFrame();
        tweens.Update(rt::Time::deltaTime(), rt::Time::unscaledDeltaTime());
        runtime.lifecycle().RunAfterFrame();
        routines.ResumeEndOfFrame();
        runtime.lifecycle().FlushDestroyed();
        rt::Time::EndFrame();
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    // A press and release at a window pixel, delivered in the next frame.
    void Tap(glm::vec2 pixel) {
        rt::Input::PointerDown(pixel);
        rt::Input::PointerUp(pixel);
        Step();
    }
    std::string Logged() const { return log.Text(); }
};
