#pragma once

namespace rt {

// How a force or torque given to a rigid body is applied.
enum class ForceMode {
    Force,           // continuous, mass-aware: spread over the step
    Acceleration,    // continuous, ignores mass
    Impulse,         // instant, mass-aware
    VelocityChange,  // instant, ignores mass
};

}  // namespace rt
