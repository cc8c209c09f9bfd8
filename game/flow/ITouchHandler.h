#pragma once

// One finger steers the game: down starts, the drag steers, up stops.
class ITouchHandler {
public:
    virtual ~ITouchHandler() = default;
    virtual void OnTouchDown() = 0;
    // The horizontal drag since the previous frame, in steering units
    // (positive to the right).
    virtual void OnTouchUpdate(float value) = 0;
    // The finger was lifted, or the app lost focus.
    virtual void OnTouchUp() = 0;
};
