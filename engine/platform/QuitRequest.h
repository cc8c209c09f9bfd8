#pragma once

namespace rt {

// The game's wish to end the app (the quit popup's yes). The app loop reads
// it after each frame and closes down the way a closed window does.
class QuitRequest {
public:
    static void Request() { requested_ = true; }
    static bool Requested() { return requested_; }
    // A new run starts without one.
    static void Clear() { requested_ = false; }

private:
    static inline bool requested_ = false;
};

}  // namespace rt
