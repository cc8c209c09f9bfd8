/*
 * Opens an SDL window with an OpenGL ES 3.0 context and turns SDL's event queue into the few
 * events the game reads. Open tries up to two context routes, undoing a failed attempt fully
 * before the next. PollEvents feeds each SDL event to Translate, which appends to a shared list
 * and keeps the state that merges mouse and touch into one pointer: the steering finger, the held
 * button, the last position and whether the app is paused.
 */
#include "engine/app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace rt {
namespace {

// SDL falls back to its offscreen driver when no display exists. A visible
// window there would be a game nobody can see, so it only serves hidden
// windows, or runs that asked for it by name.
bool NoRealDisplay(bool hidden) {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL names no driver while its video subsystem is not initialised, so this is asked after
    // SDL_InitSubSystem.
    if (driver == nullptr) return true;
    if (std::strcmp(driver, "offscreen") != 0 || hidden) return false;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return requested == nullptr || std::strcmp(requested, "offscreen") != 0;
}

// Must run before the window is created, because SDL picks the window's pixel format from these
// attributes.
void RequestEs30() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// SDL's keycodes for these keys equal their ASCII characters, letters in lower case, so the value
// passes through unchanged. Zero means the key is not reported.
int KeyCharacter(SDL_Keycode key) {
    if (key == SDLK_SPACE) return ' ';
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<int>(key);
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<int>(key);
    return 0;
}

}  // namespace

// With a minimum of 360x640, a request of 300x700 is too narrow and becomes 360x640. A request of
// 540x960 on a usable area of 1920x800 is too tall: the scale is min(5.33, 1.25), giving 450x800.
// A display smaller than the minimum yields a size below it, still in that shape.
glm::ivec2 Window::FitSize(glm::ivec2 requested, glm::ivec2 minimum, glm::ivec2 usable) {
    const bool shaped = minimum.x > 0 && minimum.y > 0;
    glm::ivec2 size = requested;
    if (shaped && (size.x < minimum.x || size.y < minimum.y)) size = minimum;
    if (usable.x <= 0 || usable.y <= 0 || (size.x <= usable.x && size.y <= usable.y)) return size;
    // Without a minimum the request gives the shape, raised to at least 1 a side so the division
    // below never meets zero.
    const glm::vec2 shape(shaped ? minimum : glm::max(requested, glm::ivec2(1)));
    const glm::vec2 scale = glm::vec2(usable) / shape;
    return glm::ivec2(glm::floor(shape * std::min(scale.x, scale.y) + 0.5f));
}

Result<std::unique_ptr<Window>> Window::Open(const WindowOptions& options) {
    // Touches arrive as finger events and the mouse as mouse events; SDL's
    // emulation of one by the other would report every tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Makes Android deliver the back button as a key event, which Translate reports as Back,
    // instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    std::string contextError;
    // First the platform's usual route to ES (GLX on X11), then EGL, which
    // some Mesa set-ups need for an ES context.
    for (const char* forceEgl : {"0", "1"}) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, forceEgl);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Failure{kNoDisplayMessage};
        if (NoRealDisplay(options.hidden)) {
            // SDL counts subsystem starts, so every exit after a successful start must shut it
            // down once; on success the Window's destructor does that.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return Failure{kNoDisplayMessage};
        }
        RequestEs30();
        glm::ivec2 size{options.width, options.height};
        if (options.fitToDisplay) {
            SDL_Rect usable{};
            // When the bounds cannot be read, a zero area goes in, and FitSize then skips the
            // shrinking.
            const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
            size = FitSize(size, options.minimumSize, known ? glm::ivec2(usable.w, usable.h) : glm::ivec2(0));
        }
        const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              size.x, size.y, flags);
        if (window == nullptr) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return Failure{kNoDisplayMessage};
        }
        if (options.minimumSize.x > 0 && options.minimumSize.y > 0)
            SDL_SetWindowMinimumSize(window, options.minimumSize.x, options.minimumSize.y);
        SDL_GLContext context = SDL_GL_CreateContext(window);
        // The order matters: epoxy can only be asked about a context that is current. Its version
        // is ten times the major plus the minor, so 30 stands for 3.0.
        if (context != nullptr && SDL_GL_MakeCurrent(window, context) == 0 && !epoxy_is_desktop_gl() &&
            epoxy_gl_version() >= 30) {
            std::unique_ptr<Window> result(new Window(window, context));
            result->SetVsync(options.vsync);
            return result;
        }
        // SDL's message is copied into the string before the clean-up calls below can replace it.
        contextError = context ? "the context is not OpenGL ES 3.0" : SDL_GetError();
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return Failure{"crowdrun: cannot create an OpenGL ES 3.0 context: " + contextError};
}

// Undone in reverse order of creation, ending with the video start that Open left in place.
Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The returned reference is overwritten by the next call. One SDL event may add no entry, one, or
// two when a pause also releases the pointer.
const std::vector<WindowEvent>& Window::PollEvents() {
    events_.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event);
    return events_;
}

void Window::Translate(const SDL_Event& event) {
    using Type = WindowEvent::Type;
    auto push = [this](Type type, glm::vec2 position = {}, int key = 0) { events_.push_back({type, position, key, {}}); };
    auto pause = [&](bool paused) {
        // Minimising can report both minimised and hidden; only a change of state goes on, so the
        // game gets one Paused and one Resumed.
        if (paused_ == paused) return;
        paused_ = paused;
        // A finger or button lifted while the game was away is never
        // reported: it is let go here, or the crowd would run on at return.
        if (paused && (finger_ >= 0 || mouseHeld_)) {
            finger_ = -1;
            mouseHeld_ = false;
            // The release goes out ahead of Paused, at the last known position. With the held
            // state cleared, a late release from SDL matches nothing and is dropped.
            push(Type::PointerUp, lastPointer_);
        }
        push(paused ? Type::Paused : Type::Resumed);
    };
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            push(Type::Quit);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: push(Type::FocusGained); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: push(Type::FocusLost); break;
                // A browser tab sent to the back reports hidden, and shown on return.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: pause(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: pause(false); break;
                // Built directly because push leaves the size at zero. DrawableSize supplies
                // pixels, whereas the event's own numbers are in window points.
                case SDL_WINDOWEVENT_SIZE_CHANGED: events_.push_back({Type::Resized, {}, 0, DrawableSize()}); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A press is ignored while a finger steers, just as a finger is ignored while the
            // mouse is held, so there is one pointer at a time.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && finger_ < 0) {
                mouseHeld_ = true;
                lastPointer_ = {event.button.x, event.button.y};
                push(Type::PointerDown, lastPointer_);
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement with no button held is dropped, which keeps PointerMove between a down and
            // an up.
            if (mouseHeld_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                lastPointer_ = {event.motion.x, event.motion.y};
                push(Type::PointerMove, lastPointer_);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseHeld_) {
                mouseHeld_ = false;
                push(Type::PointerUp, {event.button.x, event.button.y});
            }
            break;
        // SDL gives touch positions as fractions of the window, so (0.5, 0.25) in a 540x960 window
        // becomes (270, 240), the same units as the mouse.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only the first finger steers; later fingers are ignored until it lifts.
            const glm::vec2 position = glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(Size());
            const auto id = static_cast<long long>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                if (finger_ >= 0 || mouseHeld_) break;
                finger_ = id;
                lastPointer_ = position;
                push(Type::PointerDown, position);
            } else if (id == finger_) {
                lastPointer_ = position;
                if (event.type == SDL_FINGERUP) finger_ = -1;
                push(event.type == SDL_FINGERUP ? Type::PointerUp : Type::PointerMove, position);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes SDL repeat the press; only the first one counts.
            if (event.key.repeat) break;
            const SDL_Keycode key = event.key.keysym.sym;
            const bool down = event.type == SDL_KEYDOWN;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                // Back fires on the press, and the release is swallowed without an event.
                if (down) push(Type::Back);
                break;
            }
            if (const int c = KeyCharacter(key)) push(down ? Type::KeyDown : Type::KeyUp, {}, c);
            break;
        }
        default:
            break;
    }
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

// An interval of 1 makes Swap wait for the display's refresh, 0 swaps at once. It applies to the
// current GL context, so Open calls it after making the context current.
void Window::SetVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

}  // namespace rt
