#pragma once

namespace rt {

// The game's wish to end the app (the quit popup's yes). On the desktop the
// app loop reads it after each frame and closes down the way a closed window
// does. A browser page cannot end itself: there the page is left the way the
// browser's own back does, and the game runs on should the page stay (a tab
// opened straight at the game has nothing to go back to).
class QuitRequest {
public:
    static void Request();
    static bool Requested() { return requested_; }
    // A new run starts without one.
    static void Clear() { requested_ = false; }

private:
    static inline bool requested_ = false;
};

}  // namespace rt
