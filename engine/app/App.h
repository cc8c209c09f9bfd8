#pragma once

#include "engine/core/Runtime.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace rt {

struct AppOptions {
    bool headless = true;
    float headlessFrameStep = 1.0f / 60.0f;
    int width = 540;
    int height = 960;
    std::optional<std::uint64_t> seed;
};

// One run of the game: the runtime and every facility that serves it, and
// the frame loop. A frame, in this order:
//   1. poll input (window events or injected ones); broadcast focus and pause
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
//  10. render and UI
// Headless runs take a fixed frame step and never sleep.
class App {
public:
    explicit App(const AppOptions& options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // One frame of `realSeconds`; headless runs pass the fixed step.
    void Step(float realSeconds);
    void Step() { Step(options_.headlessFrameStep); }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    // Tells every component the app is quitting; the destructor tears down.
    void Quit();

    Runtime& runtime() { return runtime_; }
    Routines& routines() { return routines_; }
    Tweens& tweens() { return tweens_; }
    const AppOptions& options() const { return options_; }

private:
    AppOptions options_;
    Runtime runtime_;
    Routines routines_;
    Tweens tweens_;
    bool quit_ = false;
};

}  // namespace rt
