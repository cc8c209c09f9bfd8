#pragma once

#include "engine/core/Result.h"
#include "engine/app/WindowEvent.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace rt {

struct WindowOptions {
    int width = 540;  // window size (points); the drawable may be larger on high-DPI screens
    int height = 960;
    std::string title = "Crowd Run";
    bool vsync = true;
    // A hidden window still renders and reads back: for tests and
    // screenshots. It may also use SDL's offscreen driver when no display
    // exists, which a visible window never does.
    bool hidden = false;
    // The smallest size the window may have, asked for or dragged to (0: none).
    glm::ivec2 minimumSize{0, 0};
    // Shrink a window that would not fit the display's usable area.
    bool fitToDisplay = false;
};

// The SDL2 window with its OpenGL ES 3.0 context, current on the creating
// thread for the window's life.
class Window {
public:
    static constexpr const char* kNoDisplayMessage =
        "crowdrun: cannot open a window (no display). Run headless with --headless, or under a virtual display: "
        "xvfb-run -a crowdrun";

    // A failure when no window or context can be had; without a display its
    // message is kNoDisplayMessage.
    static Result<std::unique_ptr<Window>> Open(const WindowOptions& options);
    // The size a window asking for `requested` gets. A size that fits the
    // display's usable area (zero: unknown) and is at least `minimum` is
    // kept. One that cannot be had becomes the nearest that can in the shape
    // of `minimum` (the game's portrait): `minimum` itself when too small,
    // the largest of that shape on the display when too large. Without a
    // minimum a size too large shrinks keeping its own shape.
    static glm::ivec2 FitSize(glm::ivec2 requested, glm::ivec2 minimum, glm::ivec2 usable);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's queue into the returned list (reused each call).
    const std::vector<WindowEvent>& PollEvents();
    void Swap();
    void SetVsync(bool on);

    glm::ivec2 Size() const;          // window points; pointer events use these
    glm::ivec2 DrawableSize() const;  // pixels the renderer draws
    SDL_Window* Handle() const { return window_; }

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
    void Translate(const SDL_Event& event);

    SDL_Window* window_;
    void* context_;
    std::vector<WindowEvent> events_;
    long long finger_ = -1;  // SDL finger id of the first finger, -1 when none is down
    bool mouseHeld_ = false;
    glm::vec2 lastPointer_{0.0f};  // where the held pointer was last reported
    bool paused_ = false;
};

}  // namespace rt
