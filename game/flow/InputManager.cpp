/*
 * Passes finger events on to the one current handler, dropping those over the GUI or arriving
 * while no handler is set.
 */
#include "game/flow/InputManager.h"

#include "engine/core/Screen.h"

#include <algorithm>

void InputManager::RemoveTouchHandler(ITouchHandler* handler) {
    (void)handler;
    touchHandler = nullptr;
}

void InputManager::OnFingerDown(const Finger& finger) {
    if (finger.isOverGui || !touchHandler) return;
    touchHandler->OnTouchDown();
}

void InputManager::OnFingerUpdate(const Finger& finger) {
    if (finger.isOverGui || !touchHandler) return;
    // With touchScale.x at 0.5 and a screen 1000 pixels wide, a 250-pixel drag gives 250 / 500 =
    // 0.5.
    float value = finger.screenDelta.x / (touchScale.x * static_cast<float>(rt::Screen::width()));
    if (isTouchClamp) value = std::clamp(value, -2.0f, 2.0f);
    touchHandler->OnTouchUpdate(value);
}

void InputManager::OnFingerUp(const Finger& finger) {
    if (finger.isOverGui || !touchHandler) return;
    touchHandler->OnTouchUp();
}
