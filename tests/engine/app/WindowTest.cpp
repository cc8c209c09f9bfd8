/*
 * Checks how Window turns SDL events into game events, and how it chooses its size or refuses to
 * open. The WindowEvents tests push made-up events into SDL's queue and read them back through
 * Poll(), in the order they were pushed. The WindowOpen tests call FitSize() with plain numbers or
 * open a window with their own options. Where a test needs a window and none can be opened, it is
 * skipped.
 */
#include "engine/app/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace rt {
namespace {

using Type = WindowEvent::Type;

// Feeds synthetic SDL events through a real (hidden) window and checks what
// the game would see.
class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions options;
        options.hidden = true;
        options.width = 200;
        options.height = 400;
        Result<std::unique_ptr<Window>> window = Window::Open(options);
        if (!window) GTEST_SKIP() << "no window: " << window.error();
        window_ = std::move(window).value();
        window_->PollEvents();  // whatever the window system sent on creation
    }

    // SDL_Event is a union, so the fields to fill depend on the type: motion events use e.motion
    // and ignore the button, presses and releases use e.button.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse, which uses
    // pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    void WindowChange(Uint8 change) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = change;
        SDL_PushEvent(&e);
    }
    std::vector<WindowEvent> Poll() {
        std::vector<WindowEvent> out;
        for (const WindowEvent& e : window_->PollEvents()) {
            // The window system may send these at any moment, which would upset the exact event
            // counts in the tests.
            if (e.type != Type::Resized && e.type != Type::FocusGained && e.type != Type::FocusLost) out.push_back(e);
        }
        return out;
    }

    std::unique_ptr<Window> window_;
};

TEST_F(WindowEvents, LeftMouseDragsThePointerAndOtherButtonsDoNot) {
    Mouse(SDL_MOUSEMOTION, 5, 5);  // hovering: not a drag
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Mouse(SDL_MOUSEMOTION, 30, 40);
    Mouse(SDL_MOUSEBUTTONUP, 30, 40);
    const auto events = Poll();
    // Of five events pushed, the hover and the right button are dropped. The move at (30, 40)
    // counts only because the left button is down by then.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::PointerDown);
    EXPECT_EQ(events[0].position, glm::vec2(10, 20));
    EXPECT_EQ(events[1].type, Type::PointerMove);
    EXPECT_EQ(events[1].position, glm::vec2(30, 40));
    EXPECT_EQ(events[2].type, Type::PointerUp);
}

TEST_F(WindowEvents, OnlyTheFirstFingerSteers) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 8, 0.25f, 0.25f);  // a new first finger once the old one lifted
    const auto events = Poll();
    // Finger 7 owns the pointer until it lifts, so the three events of finger 8 before that
    // vanish. Its later press becomes a new PointerDown.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, Type::PointerDown);
    // On the 200 by 400 window (0.5, 0.25) becomes (100, 100).
    EXPECT_EQ(events[0].position, glm::vec2(100, 100)) << "window pixels";
    EXPECT_EQ(events[1].type, Type::PointerMove);
    EXPECT_EQ(events[1].position, glm::vec2(100, 200));
    EXPECT_EQ(events[2].type, Type::PointerUp);
    EXPECT_EQ(events[3].type, Type::PointerDown);
    EXPECT_EQ(events[3].position, glm::vec2(50, 100));
}

TEST_F(WindowEvents, KeysBackPauseAndQuit) {
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Key(SDL_KEYUP, SDLK_ESCAPE);
    Key(SDL_KEYDOWN, SDLK_AC_BACK);
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Key(SDL_KEYUP, SDLK_l);
    Key(SDL_KEYDOWN, SDLK_F1);  // not a key the game reads
    WindowChange(SDL_WINDOWEVENT_MINIMIZED);
    WindowChange(SDL_WINDOWEVENT_MINIMIZED);
    WindowChange(SDL_WINDOWEVENT_RESTORED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const auto events = Poll();
    // Escape acts on the press, so its release adds nothing, and the Android back key gives the
    // same Back. F1 is dropped, and the second minimize gives no second Paused because the window
    // is already paused.
    const std::vector<Type> expected = {Type::Back, Type::Back, Type::KeyDown, Type::KeyUp, Type::Paused, Type::Resumed, Type::Quit};
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(events[i].type, expected[i]) << i;
    EXPECT_EQ(events[2].key, ' ');
    EXPECT_EQ(events[3].key, 'l');
}

TEST(WindowOpen, FitSizeKeepsAPossibleSizeAndTurnsAnImpossibleOneIntoTheNearestPortrait) {
    struct Case {
        const char* what;
        glm::ivec2 requested, minimum, usable, expected;
    };
    // A size between minimum and usable on both axes is kept, whatever its shape. Otherwise the
    // minimum sets the shape: 360 by 640 is 9:16, so the full height of 1024 gives a width of 1024
    // * 9 / 16 = 576. 500 by 600 is too short, and 9:16 inside it would be narrower than 360, so
    // it becomes the minimum. Without a minimum the requested shape stays: 4000 by 2000 shrinks to
    // 1280 by 640. A usable size of zero means no upper limit.
    const Case cases[] = {
        {"fits as asked", {540, 960}, {360, 640}, {1280, 1024}, {540, 960}},
        {"landscape that fits", {800, 700}, {360, 640}, {1280, 1024}, {800, 700}},
        {"taller than the display", {1080, 1920}, {360, 640}, {1280, 1024}, {576, 1024}},
        {"square and huge", {4000, 4000}, {360, 640}, {1280, 1024}, {576, 1024}},
        {"too small", {180, 320}, {360, 640}, {1280, 1024}, {360, 640}},
        {"square and tiny", {200, 200}, {360, 640}, {1280, 1024}, {360, 640}},
        {"short only", {500, 600}, {360, 640}, {1280, 1024}, {360, 640}},
        {"display unknown", {4000, 4000}, {360, 640}, {0, 0}, {4000, 4000}},
        {"no minimum, too wide", {4000, 2000}, {0, 0}, {1280, 1024}, {1280, 640}},
        {"no minimum", {200, 200}, {0, 0}, {1280, 1024}, {200, 200}},
    };
    for (const Case& c : cases) EXPECT_EQ(Window::FitSize(c.requested, c.minimum, c.usable), c.expected) << c.what;
}

TEST(WindowOpen, AGameWindowStaysOnTheDisplayAndNeverBelowItsMinimum) {
    // One request larger than a usual display and one below the minimum, to push against both
    // limits.
    for (const glm::ivec2 requested : {glm::ivec2(4000, 4000), glm::ivec2(200, 200)}) {
        WindowOptions options;
        options.hidden = true;
        options.width = requested.x;
        options.height = requested.y;
        options.minimumSize = {360, 640};
        options.fitToDisplay = true;
        Result<std::unique_ptr<Window>> opened = Window::Open(options);
        if (!opened) GTEST_SKIP() << "no window: " << opened.error();
        const std::unique_ptr<Window> window = std::move(opened).value();
        SDL_Rect usable{};
        // Asked while the window is open, because SDL can report displays only once its video part
        // is running.
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
        const glm::ivec2 size = window->Size();
        EXPECT_LE(size.x, usable.w) << requested.x;
        EXPECT_LE(size.y, usable.h) << requested.x;
        EXPECT_GE(size.x, 360) << requested.x;
        EXPECT_GE(size.y, 640) << requested.x;
        glm::ivec2 minimum;
        // Reads back the limit SDL holds for later resizing, which the opening size alone would
        // not show.
        SDL_GetWindowMinimumSize(window->Handle(), &minimum.x, &minimum.y);
        EXPECT_EQ(minimum, glm::ivec2(360, 640));
    }
}

TEST(WindowOpen, WithoutADisplayTheErrorSaysHowToRun) {
    // Forces the one driver that has no screen; a visible window must refuse it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    WindowOptions options;
    Result<std::unique_ptr<Window>> window = Window::Open(options);
    // The hint applies to the whole process, so it is replaced right after Open(), before the skip
    // below can leave the test.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    // An environment variable outranks a hint set with SDL_SetHint(), so Open() can still succeed
    // here, and then there is no error to check.
    if (window) GTEST_SKIP() << "SDL_VIDEODRIVER=offscreen was requested explicitly for this run";
    EXPECT_EQ(window.error(), Window::kNoDisplayMessage);
}

}  // namespace
}  // namespace rt
