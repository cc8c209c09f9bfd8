#pragma once

#include <functional>

namespace rt {

// Runs the program's frames the way its platform wants them run. `frame`
// does one frame and says whether to go on; once it says no, `finished` runs.
// On the desktop Run loops and returns after `finished`. A browser page must
// never block, so there each animation frame calls `frame` once and Run does
// not come back: the program stays alive, with main's locals, between frames.
class MainLoop {
public:
    static void Run(std::function<bool()> frame, std::function<void()> finished);
    // True where the platform calls each frame at the display's rate (a
    // browser's animation frames): nothing then waits out a frame or changes
    // the swap interval, which in a browser would be a busy wait or a loop
    // run off the display's beat.
    static bool PacedByPlatform();
};

}  // namespace rt
