#pragma once

#include <glm/vec2.hpp>

namespace rt {

// One thing the window reported, already reduced to what the game reads:
// the primary pointer (left mouse button or the first finger) in window
// pixels with the origin at the top left, the back key (Escape or the
// phone's back button), key presses by character (' ', 'a'..'z', '0'..'9'),
// focus, app pause, size changes and the quit request.
struct WindowEvent {
    enum class Type {
        PointerDown,
        PointerMove,  // only while the pointer is down
        PointerUp,
        Back,
        KeyDown,
        KeyUp,
        FocusLost,
        FocusGained,
        Paused,   // minimised or sent to the background
        Resumed,  // restored or back in the foreground
        Resized,  // size holds the new drawable size in pixels
        Quit,
    };

    Type type;
    glm::vec2 position{0.0f};
    int key = 0;
    glm::ivec2 size{0};
};

}  // namespace rt
