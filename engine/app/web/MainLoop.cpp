#include "engine/app/MainLoop.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace rt {
namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> finished;
};

Loop& Current() {
    static Loop loop;
    return loop;
}

void OneFrame() {
    Loop& loop = Current();
    if (loop.frame()) return;
    emscripten_cancel_main_loop();
    loop.finished();
}

}  // namespace

void MainLoop::Run(std::function<bool()> frame, std::function<void()> finished) {
    Current() = {std::move(frame), std::move(finished)};
    // 0 frames per second: the browser's animation frames pace the loop.
    // Simulating an infinite loop leaves main here, its stack kept.
    emscripten_set_main_loop(OneFrame, 0, 1);
}

bool MainLoop::PacedByPlatform() { return true; }

}  // namespace rt
