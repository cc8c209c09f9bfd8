#pragma once

#include "game/flow/ITouchHandler.h"
#include "game/foundation/SceneSingleton.h"

#include <glm/vec2.hpp>

// A finger as a gesture source reports it.
struct Finger {
    glm::vec2 screenDelta{0.0f};
    bool isOverGui = false;
};

// The older dispatcher: maps gesture callbacks to the touch handler with a
// drag normalised by the screen width. Nothing in the game feeds it; it is
// kept so a gesture source can be plugged in.
class InputManager : public SceneSingleton<InputManager> {
public:

    ITouchHandler* touchHandler = nullptr;
    // x: the fraction of the screen width that makes one steering unit.
    glm::vec2 touchScale{0.5f, 0.5f};
    bool isTouchClamp = false;

    void AddTouchHandler(ITouchHandler* handler) { touchHandler = handler; }
    void RemoveTouchHandler(ITouchHandler* handler);

    void OnFingerDown(const Finger& finger);
    void OnFingerUpdate(const Finger& finger);
    void OnFingerUp(const Finger& finger);
};
