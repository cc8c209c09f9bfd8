/*
 * Desktop loop: frames run back to back, and `finished` runs once afterwards.
 */
#include "engine/app/MainLoop.h"

namespace rt {

void MainLoop::Run(std::function<bool()> frame, std::function<void()> finished) {
    while (frame()) {
    }
    finished();
}

bool MainLoop::PacedByPlatform() { return false; }

}  // namespace rt
