#include "engine/app/MainLoop.h"

namespace rt {

// The desktop loop never waits on the display here: a windowed frame holds
// itself to its rate (App::Step), a headless one runs flat out either way.
void MainLoop::Run(std::function<bool()> frame, std::function<void()> finished, Pace) {
    while (frame()) {
    }
    finished();
}

bool MainLoop::PacedByPlatform() { return false; }

}  // namespace rt
