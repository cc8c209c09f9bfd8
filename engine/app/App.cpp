/*
 * Runs one game from start to teardown, with or without a display, and advances it frame by frame.
 * The constructor resets process-wide state such as the random stream, input, UI events and the
 * quit request, then sets screen size and sound to suit the run. The Step without arguments
 * settles how long the frame lasted and hands that to Step(float), which polls, simulates, runs
 * hooks and draws in a fixed order. Quit requests from a signal, the window or the game meet in
 * one flag, which the frame loop's owner must read, since Step itself never stops.
 */
#include "engine/app/App.h"

#include "engine/app/Display.h"
#include "engine/app/MainLoop.h"
#include "engine/app/QuitSignals.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/QuitRequest.h"
#include "engine/ui/UiEvents.h"

#include <SDL.h>

namespace rt {

App::App(const AppOptions& options) : App(options, nullptr) {}

// A null display makes the run headless: the screen size then comes from the options, not from the
// window's drawable pixels.
App::App(const AppOptions& options, std::unique_ptr<Display> display)
    : options_(options), display_(std::move(display)), physics_(std::make_unique<Physics>()) {
    // Every start draws from its own seed, never from where a game before it
    // in the same process left the stream.
    Random::Seed(options_.seed.value_or(Random::kDefaultSeed));
    QuitSignals::Install();
    Input::Reset();
    UiEvents::Reset();
    QuitRequest::Clear();
    if (display_) {
        const glm::ivec2 size = display_->window().DrawableSize();
        Screen::SetSize(size.x, size.y);
        AudioSystem::OpenDevice();
        Haptics::OpenDevice();
    } else {
        Screen::SetSize(options_.width, options_.height);
        AudioSystem::OpenSilent();
    }
}

// Quit comes first so that the quitting hooks run while the scenes are still loaded. Members are
// then destroyed in reverse order, so display_ outlives the physics, tweens, routines and runtime.
App::~App() {
    Quit();
    runtime_.scenes().UnloadAll();
    if (display_) {
        AudioSystem::OpenSilent();
        Haptics::CloseDevice();
    }
}

void App::Quit() {
    // The destructor calls Quit too, so the flag keeps an earlier explicit call from sending the
    // hooks twice.
    if (quit_) return;
    quit_ = true;
    runtime_.lifecycle().SendQuitting();
}

void App::PollWindow() {
    Window& window = display_->window();
    // Pointer positions arrive in window points; everything downstream works
    // in drawable pixels, which differ on high-DPI screens.
    const glm::vec2 scale = glm::vec2(window.DrawableSize()) / glm::max(glm::vec2(window.Size()), glm::vec2(1.0f));
    // With a 540x960 window and a 1080x1920 drawable the scale is 2, so a press at (100, 200) goes
    // on as (200, 400). Resized sizes are already in pixels and stay unscaled.
    for (const WindowEvent& e : window.PollEvents()) {
        using T = WindowEvent::Type;
        switch (e.type) {
            case T::PointerDown: Input::PointerDown(e.position * scale); break;
            case T::PointerMove: Input::PointerMove(e.position * scale); break;
            case T::PointerUp: Input::PointerUp(e.position * scale); break;
            case T::Back: Input::BackKey(); break;
            case T::KeyDown: Input::Push({InputEvent::Type::KeyDown, {}, e.key}); break;
            case T::KeyUp: Input::Push({InputEvent::Type::KeyUp, {}, e.key}); break;
            case T::FocusLost: Input::Push({InputEvent::Type::FocusLost}); break;
            case T::FocusGained: Input::Push({InputEvent::Type::FocusGained}); break;
            case T::Paused: Input::Push({InputEvent::Type::Paused}); break;
            case T::Resumed: Input::Push({InputEvent::Type::Resumed}); break;
            case T::Resized: Screen::SetSize(e.size.x, e.size.y); break;
            case T::Quit: quitRequested_ = true; break;
        }
    }
}

void App::BroadcastAppEvents() {
    Lifecycle& lifecycle = runtime_.lifecycle();
    for (InputEvent::Type change : Input::BeginFrame()) {
        switch (change) {
            case InputEvent::Type::FocusLost: lifecycle.SendFocus(false); break;
            case InputEvent::Type::FocusGained: lifecycle.SendFocus(true); break;
            case InputEvent::Type::Paused: lifecycle.SendAppPaused(true); break;
            case InputEvent::Type::Resumed: lifecycle.SendAppPaused(false); break;
            default: break;
        }
    }
    UiEvents::Step({Input::pointerPosition(), Input::pointerDown(), Input::pointerHeld(), Input::pointerUp()});
}

// A frame may ask for no steps, and then none of these hooks, waits or trigger events run.
void App::StepPhysics(int steps) {
    for (int i = 0; i < steps; ++i) {
        runtime_.lifecycle().RunPhysicsStep();
        routines_.ResumePhysicsStep();
        physics_->SyncTransforms();
        physics_->Step(Time::kFixedDeltaTime);
        physics_->DispatchTriggers();
    }
}

void App::Step() {
    if (!display_) {
        Step(options_.headlessFrameStep);
        return;
    }
    // Windowed: real time, held to the target frame rate when vsync is off.
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    // The negative start value marks the first frame, which is given about one headless step
    // instead of the whole time since the counter began.
    if (lastTicks_ < 0.0) lastTicks_ = now() - options_.headlessFrameStep;
    if (!MainLoop::PacedByPlatform() && Time::vSyncCount() == 0 && Time::targetFrameRate() > 0) {
        const double frameTime = 1.0 / Time::targetFrameRate();
        // At a target of 30 with 12 ms already used, about 21.3 ms remain and the delay is cut to
        // 21. Waits up to 1 ms are skipped.
        const double wait = lastTicks_ + frameTime - now();
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    // The clock is read again after the delay, so the sleep counts as part of the frame.
    const double current = now();
    const float elapsed = static_cast<float>(current - lastTicks_);
    lastTicks_ = current;
    Step(elapsed);
}

void App::Step(float realSeconds) {
    if (QuitSignals::Received()) quitRequested_ = true;
    if (display_) PollWindow();
    BroadcastAppEvents();
    runtime_.scenes().Update();

    StepPhysics(Time::BeginFrame(realSeconds));

    Lifecycle& lifecycle = runtime_.lifecycle();
    lifecycle.RunFrame();
    routines_.ResumeFrame();
    tweens_.Update(Time::deltaTime(), Time::unscaledDeltaTime());
    lifecycle.RunAfterFrame();
    routines_.ResumeEndOfFrame();
    // Deferred destroys happen after the last hooks and routines but before drawing.
    lifecycle.FlushDestroyed();
    // The game's own quit (the quit popup's yes) ends the loop as a closed window does.
    if (QuitRequest::Requested()) quitRequested_ = true;

    if (display_ && (!drawOnlyScreenshots_ || !screenshotPath_.empty())) {
        if (!MainLoop::PacedByPlatform() && Time::vSyncCount() != appliedVsync_) {
            appliedVsync_ = Time::vSyncCount();
            display_->window().SetVsync(appliedVsync_ > 0);
        }
        physics_->Interpolate(Time::fixedStepAlpha());
        display_->Draw(screenshotPath_);
        // Clearing the path makes each request write one image, and lets a screenshots-only run
        // skip drawing again.
        screenshotPath_.clear();
    }
    AudioSystem::Update(Time::unscaledDeltaTime());
    Time::EndFrame();
}

}  // namespace rt
