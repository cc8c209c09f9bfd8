#pragma once

namespace rt {

// The system's requests to end the program: SIGTERM (a shutdown, a phone
// reclaiming the game, `kill`), SIGHUP (the terminal went away) and SIGINT
// (Ctrl+C). Once installed, such a signal no longer kills the process on the
// spot; it is only noted, and the frame loop then quits the way closing the
// window does, so every record is saved and the program exits with 0.
class QuitSignals {
public:
    // Idempotent.
    static void Install();
    // A quit signal has arrived since Install.
    static bool Received();
};

}  // namespace rt
