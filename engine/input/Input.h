#pragma once

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace rt {

// Keys the game reads, by their character (letters lower case).
enum class Key : int { Space = ' ', Escape = 27 };

// What happened on the device since the last frame, in window pixels with
// the origin at the top left. The window driver, tests and the autoplay all
// feed the same queue, so the game cannot tell them apart.
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, Back, KeyDown, KeyUp, FocusLost, FocusGained, Paused, Resumed };
    Type type;
    glm::vec2 position{0.0f};
    int key = 0;
};

// The input state of the current frame: the primary pointer (the first
// finger or the left mouse button), the back key, keys, focus and pause.
class Input {
public:
    static void Push(const InputEvent& event) { queue_.push_back(event); }
    static void PointerDown(glm::vec2 p) { Push({InputEvent::Type::PointerDown, p}); }
    static void PointerMove(glm::vec2 p) { Push({InputEvent::Type::PointerMove, p}); }
    static void PointerUp(glm::vec2 p) { Push({InputEvent::Type::PointerUp, p}); }
    static void BackKey() { Push({InputEvent::Type::Back}); }
    static void KeyPress(int key) {
        Push({InputEvent::Type::KeyDown, {}, key});
        Push({InputEvent::Type::KeyUp, {}, key});
    }

    // Frame loop side: applies the queued events and returns the focus and
    // pause changes among them, in order, for the lifecycle to broadcast.
    static const std::vector<InputEvent::Type>& BeginFrame();
    static void Reset();

    // The primary pointer.
    static bool pointerDown() { return pointerDown_; }  // went down this frame
    static bool pointerHeld() { return pointerHeld_; }
    static bool pointerUp() { return pointerUp_; }  // went up this frame
    static glm::vec2 pointerPosition() { return pointerPosition_; }
    static glm::vec2 pointerDelta() { return pointerPosition_ - previousPosition_; }

    static bool backKeyDown() { return backDown_; }
    static bool keyDown(int key);  // went down this frame
    static bool keyDown(Key key) { return keyDown(static_cast<int>(key)); }
    static bool focused() { return focused_; }
    static bool paused() { return paused_; }

private:
    static constexpr int kKeys = 128;
    static inline std::vector<InputEvent> queue_;
    static inline std::vector<InputEvent::Type> appEvents_;
    static inline bool pointerDown_ = false;
    static inline bool pointerHeld_ = false;
    static inline bool pointerUp_ = false;
    static inline glm::vec2 pointerPosition_{0.0f};
    static inline glm::vec2 previousPosition_{0.0f};
    static inline bool backDown_ = false;
    static inline std::array<bool, kKeys> keysDown_{};
    static inline bool focused_ = true;
    static inline bool paused_ = false;
};

}  // namespace rt
