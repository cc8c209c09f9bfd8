#pragma once

#include <glm/vec2.hpp>

// A joystick-style handler; kept for the input layer's completeness, no
// part of the game implements it.
class IJoystickHandler {
public:
    virtual ~IJoystickHandler() = default;
    virtual void OnJoystickDown() = 0;
    virtual void OnJoystickSet(glm::vec2 direction) = 0;
    virtual void OnJoystickUp() = 0;
};
