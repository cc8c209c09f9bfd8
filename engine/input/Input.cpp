/*
 * Turns the queued events into one frame's input state. BeginFrame drops the last frame's down and
 * up flags, then replays the queue in arrival order, so the latest position, focus and pause win
 * while a flag once raised stays up. Events pushed afterwards wait for the next BeginFrame.
 */
#include "engine/input/Input.h"

namespace rt {

namespace {
bool ValidKey(int key) { return key >= 0 && key < 128; }
}  // namespace

const std::vector<InputEvent::Type>& Input::BeginFrame() {
    appEvents_.clear();
    // pointerHeld_ is not cleared here: a press lasts across frames until a PointerUp or Reset.
    pointerDown_ = pointerUp_ = backDown_ = false;
    keysDown_.fill(false);
    previousPosition_ = pointerPosition_;
    for (const InputEvent& e : queue_) {
        using T = InputEvent::Type;
        switch (e.type) {
            case T::PointerDown:
                // A press and release within one frame still reads as a tap:
                // down this frame, up this frame.
                pointerDown_ = pointerHeld_ = true;
                // The delta restarts at the press: a tap at (300, 500) after a last position of
                // (10, 10) gives 0, not (290, 490).
                pointerPosition_ = previousPosition_ = e.position;
                break;
            case T::PointerMove: pointerPosition_ = e.position; break;
            case T::PointerUp:
                // A release without a held press raises no flag.
                if (pointerHeld_) pointerUp_ = true;
                pointerHeld_ = false;
                pointerPosition_ = e.position;
                break;
            case T::Back: backDown_ = true; break;
            case T::KeyDown:
                if (ValidKey(e.key)) keysDown_[e.key] = true;
                break;
            case T::KeyUp: break;  // only a key going down is asked after
            case T::FocusLost:
                focused_ = false;
                appEvents_.push_back(e.type);
                break;
            case T::FocusGained:
                focused_ = true;
                appEvents_.push_back(e.type);
                break;
            case T::Paused:
                paused_ = true;
                appEvents_.push_back(e.type);
                break;
            case T::Resumed:
                paused_ = false;
                appEvents_.push_back(e.type);
                break;
        }
    }
    queue_.clear();
    // The list is shared, and holds only until the next BeginFrame or Reset.
    return appEvents_;
}

void Input::Reset() {
    queue_.clear();
    appEvents_.clear();
    pointerDown_ = pointerHeld_ = pointerUp_ = backDown_ = false;
    pointerPosition_ = previousPosition_ = glm::vec2(0.0f);
    keysDown_.fill(false);
    focused_ = true;
    paused_ = false;
}

bool Input::keyDown(int key) { return ValidKey(key) && keysDown_[key]; }

}  // namespace rt
