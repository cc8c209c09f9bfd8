#pragma once

#include "engine/platform/Haptics.h"

namespace rt {

// The platform's motor behind Haptics: whatever on this device can buzz.
// Haptics keeps the player's switch and the record; this only opens the
// motor and turns each kind into its buzz.
class HapticMotor {
public:
    // Without anything that can buzz the motor stays closed.
    static void Open();
    static void Close();
    static bool IsOpen();
    static void Buzz(HapticKind kind);
};

}  // namespace rt
