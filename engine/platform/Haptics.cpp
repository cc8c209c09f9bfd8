#include "engine/platform/Haptics.h"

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

struct State {
    State() { recorded.reserve(Haptics::kMaxRecorded); }
    bool enabled = true;
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;
    Uint32 subsystems = 0;  // the SDL subsystems this facility started
    std::vector<HapticKind> recorded;
};

State& Current() {
    static State state;
    return state;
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

void Haptics::SetEnabled(bool enabled) { Current().enabled = enabled; }

bool Haptics::Enabled() { return Current().enabled; }

void Haptics::Play(HapticKind kind) {
    State& state = Current();
    if (!state.enabled) return;
    if (state.recorded.size() == static_cast<size_t>(kMaxRecorded)) state.recorded.erase(state.recorded.begin());
    state.recorded.push_back(kind);

    Rumble rumble = RumbleOf(kind);
    if (state.controller) {
        SDL_GameControllerRumble(state.controller, rumble.low, rumble.high, rumble.milliseconds);
    } else if (state.haptic) {
        float strength = static_cast<float>(std::max(rumble.low, rumble.high)) / 0xFFFF;
        SDL_HapticRumblePlay(state.haptic, strength, rumble.milliseconds);
    }
}

void Haptics::OpenDevice() {
    State& state = Current();
    if (HasDevice()) return;
    // Each on its own: a platform without haptic devices can still have pads.
    for (Uint32 subsystem : {SDL_INIT_GAMECONTROLLER, SDL_INIT_HAPTIC})
        if (!(state.subsystems & subsystem) && SDL_InitSubSystem(subsystem) == 0) state.subsystems |= subsystem;
    if (state.subsystems & SDL_INIT_GAMECONTROLLER) state.controller = OpenRumblingController();
    if (!state.controller && (state.subsystems & SDL_INIT_HAPTIC)) state.haptic = OpenRumblingHaptic();
}

void Haptics::CloseDevice() {
    State& state = Current();
    if (state.controller) SDL_GameControllerClose(state.controller);
    if (state.haptic) SDL_HapticClose(state.haptic);
    state.controller = nullptr;
    state.haptic = nullptr;
    if (state.subsystems) SDL_QuitSubSystem(state.subsystems);
    state.subsystems = 0;
}

bool Haptics::HasDevice() { return Current().controller || Current().haptic; }

const std::vector<HapticKind>& Haptics::Recorded() { return Current().recorded; }

void Haptics::ClearRecorded() { Current().recorded.clear(); }

}  // namespace rt
