#pragma once

#include "game/flow/ITouchHandler.h"
#include "game/foundation/SceneSingleton.h"

#include <optional>

// Turns the primary pointer into touch down, drag update and touch up calls
// on the one registered handler (the crowd during a run).
class NewInputManager : public SceneSingleton<NewInputManager> {
public:

    // Screen pixels of horizontal drag per steering unit.
    float factor = 50.0f;
    ITouchHandler* touchHandler = nullptr;
    std::optional<float> lastMousePoint;
    float deltaX = 0.0f;

    void AddTouchHandler(ITouchHandler* handler) { touchHandler = handler; }
    // Clears whichever handler is registered; the argument is not compared.
    void RemoveTouchHandler(ITouchHandler* handler);

protected:
    void AfterFrame() override;
    void FocusLost() override;
};
