#pragma once

#include <functional>

namespace rt {

// Runs the program's frames the way its platform wants them run. `frame`
// does one frame and says whether to go on; once it says no, `finished` runs.
// On the desktop Run loops and returns after `finished`. A browser page must
// never block, so there Run does not come back: it leaves main by unwinding
// its stack, which runs main's destructors (WebAssembly's exceptions unwind
// every frame they pass), and the browser then calls `frame` on. What the
// frames use must be owned by `frame` and `finished`, never main's locals.
class MainLoop {
public:
    enum class Pace {
        // A browser calls `frame` once per animation frame, at the display's rate.
        Display,
        // Frames owe nothing to the display (a headless run on its fixed
        // step): a browser runs as many as fit in a slice of its time and
        // then lets the page breathe, so a headless autoplay plays at the
        // machine's speed, not in real time.
        Unpaced,
    };
    static void Run(std::function<bool()> frame, std::function<void()> finished, Pace pace = Pace::Display);
    // True where the platform calls each frame at the display's rate (a
    // browser's animation frames): nothing then waits out a frame or changes
    // the swap interval, which in a browser would be a busy wait or a loop
    // run off the display's beat.
    static bool PacedByPlatform();
};

}  // namespace rt
