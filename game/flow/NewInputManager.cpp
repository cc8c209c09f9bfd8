/*
 * Follows the pointer's horizontal position once per frame and passes the changes to the handler;
 * lastMousePoint holds a value only during a drag.
 */
#include "game/flow/NewInputManager.h"

#include "engine/input/Input.h"

void NewInputManager::RemoveTouchHandler(ITouchHandler* handler) {
    (void)handler;
    touchHandler = nullptr;
}

void NewInputManager::AfterFrame() {
    const float x = rt::Input::pointerPosition().x;
    if (rt::Input::pointerDown()) {
        lastMousePoint = x;
        deltaX = 0.0f;
        if (touchHandler) touchHandler->OnTouchDown();
    } else if (rt::Input::pointerUp()) {
        lastMousePoint.reset();
        deltaX = 0.0f;
        if (touchHandler) touchHandler->OnTouchUp();
    }
    // This also runs in the frame of the press, with a delta of 0. A later move from 300 to 325
    // pixels sends 25 / 50 = 0.5.
    if (lastMousePoint) {
        deltaX = x - *lastMousePoint;
        lastMousePoint = x;
        if (touchHandler) touchHandler->OnTouchUpdate(deltaX / factor);
    }
}

void NewInputManager::FocusLost() {
    // The release may go unseen without focus, so the drag ends here, and updates resume only with
    // a new press. The handler gets a touch up even if no drag was on.
    lastMousePoint.reset();
    deltaX = 0.0f;
    if (touchHandler) touchHandler->OnTouchUp();
}
