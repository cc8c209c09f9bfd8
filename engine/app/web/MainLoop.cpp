#include "engine/app/MainLoop.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace rt {
namespace {

// An unpaced run hands the page back this often, so its console, its
// timers and its saves' writes to IndexedDB go on meanwhile.
constexpr double kSliceMs = 30.0;

struct Loop {
    std::function<bool()> frame;
    std::function<void()> finished;
    bool timingSet = false;
};

Loop& Current() {
    static Loop loop;
    return loop;
}

void Finish(Loop& loop) {
    emscripten_cancel_main_loop();
    loop.finished();
}

void OneFrame() {
    Loop& loop = Current();
    if (!loop.frame()) Finish(loop);
}

void OneSlice() {
    Loop& loop = Current();
    // The browser's loop can change its timing only once it runs: from now
    // on each slice follows the last at once, not at the next animation
    // frame (which a hidden tab would not even give).
    if (!loop.timingSet) {
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
        loop.timingSet = true;
    }
    const double end = emscripten_get_now() + kSliceMs;
    while (emscripten_get_now() < end)
        if (!loop.frame()) return Finish(loop);
}

}  // namespace

void MainLoop::Run(std::function<bool()> frame, std::function<void()> finished, Pace pace) {
    Current() = {std::move(frame), std::move(finished)};
    // 0 frames per second: the browser's animation frames pace the loop
    // (an unpaced one until its first slice). Simulating an infinite loop
    // leaves main here by unwinding it; the loop keeps the two functions.
    emscripten_set_main_loop(pace == Pace::Display ? OneFrame : OneSlice, 0, 1);
}

bool MainLoop::PacedByPlatform() { return true; }

}  // namespace rt
