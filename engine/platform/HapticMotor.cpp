#include "engine/platform/HapticMotor.h"

#include <SDL.h>

#include <algorithm>
#include <initializer_list>

namespace rt {
namespace {

// Motor strengths (0..0xFFFF, low- and high-frequency motor) and length of
// each kind's rumble: impacts grow from soft to heavy, success is a bright
// buzz, warning a long low one.
struct Rumble {
    Uint16 low;
    Uint16 high;
    Uint32 milliseconds;
};

Rumble RumbleOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::LightImpact: return {0x2000, 0x6000, 20};
        case HapticKind::MediumImpact: return {0x5000, 0x9000, 35};
        case HapticKind::HeavyImpact: return {0xC000, 0xC000, 60};
        case HapticKind::SoftImpact: return {0x4000, 0x1000, 40};
        case HapticKind::Success: return {0x3000, 0xA000, 90};
        case HapticKind::Warning: return {0x9000, 0x4000, 120};
    }
    return {0, 0, 0};
}

// A game controller that can rumble comes first, then any haptic device.
struct Device {
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;
    Uint32 subsystems = 0;  // the SDL subsystems the motor started
};

Device& Current() {
    static Device device;
    return device;
}

SDL_GameController* OpenRumblingController() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller)) return controller;
        if (controller) SDL_GameControllerClose(controller);
    }
    return nullptr;
}

SDL_Haptic* OpenRumblingHaptic() {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            return haptic;
        if (haptic) SDL_HapticClose(haptic);
    }
    return nullptr;
}

}  // namespace

void HapticMotor::Open() {
    Device& device = Current();
    if (IsOpen()) return;
    // Each on its own: a platform without haptic devices can still have pads.
    for (Uint32 subsystem : {SDL_INIT_GAMECONTROLLER, SDL_INIT_HAPTIC})
        if (!(device.subsystems & subsystem) && SDL_InitSubSystem(subsystem) == 0) device.subsystems |= subsystem;
    if (device.subsystems & SDL_INIT_GAMECONTROLLER) device.controller = OpenRumblingController();
    if (!device.controller && (device.subsystems & SDL_INIT_HAPTIC)) device.haptic = OpenRumblingHaptic();
}

void HapticMotor::Close() {
    Device& device = Current();
    if (device.controller) SDL_GameControllerClose(device.controller);
    if (device.haptic) SDL_HapticClose(device.haptic);
    device.controller = nullptr;
    device.haptic = nullptr;
    if (device.subsystems) SDL_QuitSubSystem(device.subsystems);
    device.subsystems = 0;
}

bool HapticMotor::IsOpen() { return Current().controller || Current().haptic; }

void HapticMotor::Buzz(HapticKind kind) {
    const Rumble rumble = RumbleOf(kind);
    Device& device = Current();
    if (device.controller) {
        SDL_GameControllerRumble(device.controller, rumble.low, rumble.high, rumble.milliseconds);
    } else if (device.haptic) {
        const float strength = static_cast<float>(std::max(rumble.low, rumble.high)) / 0xFFFF;
        SDL_HapticRumblePlay(device.haptic, strength, rumble.milliseconds);
    }
}

}  // namespace rt
