#pragma once

#include "engine/core/Runtime.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace rt {

class Display;
class Physics;

struct AppOptions {
    float headlessFrameStep = 1.0f / 60.0f;
    int width = 540;
    int height = 960;
    std::optional<std::uint64_t> seed;
};

// One run of the game: the runtime and every facility that serves it, and
// the frame loop. A frame, in this order:
//   1. poll input (window events or injected ones); broadcast focus and pause;
//      route the pointer to the UI
//   2. background scene loads advance
//   3. physics: game time is accumulated; per fixed step of 0.02 s
//        physics-step hooks -> physics-step routine waits -> Bullet step ->
//        trigger-enter events
//   4. frame hooks
//   5. routines resumed
//   6. tweens advanced (game-time ones by the scaled delta, real-time ones
//      by the unscaled delta)
//   7. after-frame hooks
//   8. end-of-frame routine waits
//   9. deferred destroys
//  10. render and UI (windowed runs), sound time advanced
// Without a display the run is headless: a fixed frame step, no sleeping,
// no sound device.
class App {
public:
    // Headless.
    explicit App(const AppOptions& options = {});
    // Windowed, drawing to `display`.
    App(const AppOptions& options, std::unique_ptr<Display> display);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // One frame of `realSeconds`.
    void Step(float realSeconds);
    // One frame: the fixed step headless, the measured real time windowed
    // (held to the target frame rate when vertical sync is off).
    void Step();
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    // Tells every component the app is quitting; the destructor tears down.
    void Quit();
    // The window was closed, the game asked to quit or the system did
    // (SIGTERM, SIGHUP, SIGINT: see QuitSignals).
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    // Writes the next drawn frame to a PNG (windowed runs).
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    // Draws only the frames asked for as screenshots: tests that photograph
    // a long play run at the speed of a headless one.
    void SetDrawOnlyScreenshots(bool value) { drawOnlyScreenshots_ = value; }

    bool headless() const { return display_ == nullptr; }
    Display* display() { return display_.get(); }
    Runtime& runtime() { return runtime_; }
    Routines& routines() { return routines_; }
    Tweens& tweens() { return tweens_; }
    Physics& physics() { return *physics_; }
    const AppOptions& options() const { return options_; }

private:
    void PollWindow();
    void BroadcastAppEvents();
    void StepPhysics(int steps);

    AppOptions options_;
    std::unique_ptr<Display> display_;
    Runtime runtime_;
    Routines routines_;
    Tweens tweens_;
    std::unique_ptr<Physics> physics_;
    bool quit_ = false;
    bool quitRequested_ = false;
    std::string screenshotPath_;
    bool drawOnlyScreenshots_ = false;
    double lastTicks_ = -1.0;
    int appliedVsync_ = -1;
};

}  // namespace rt
