#include "engine/platform/Haptics.h"

#include <emscripten/emscripten.h>

namespace rt {
namespace {

// A phone's browser offers one motor through the vibration interface: each
// kind becomes a pattern of on and off milliseconds, impacts growing from
// soft to heavy, success a double tap, warning a long buzz.
struct Pattern {
    int on;
    int off;
    int again;
};

Pattern PatternOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::LightImpact: return {10, 0, 0};
        case HapticKind::MediumImpact: return {20, 0, 0};
        case HapticKind::HeavyImpact: return {40, 0, 0};
        case HapticKind::SoftImpact: return {15, 0, 0};
        case HapticKind::Success: return {20, 60, 30};
        case HapticKind::Warning: return {120, 0, 0};
    }
    return {0, 0, 0};
}

EM_JS(int, CanVibrate, (), { return typeof navigator.vibrate == "function" ? 1 : 0; });

EM_JS(void, Vibrate, (int on, int off, int again), {
    // A page may only vibrate once the player has touched it; asked before,
    // the browser refuses with a console warning each time.
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    navigator.vibrate(again > 0 ? [ on, off, again ] : on);
});

struct State {
    State() { recorded.reserve(Haptics::kMaxRecorded); }
    bool enabled = true;
    bool device = false;
    std::vector<HapticKind> recorded;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void Haptics::SetEnabled(bool enabled) { Current().enabled = enabled; }

bool Haptics::Enabled() { return Current().enabled; }

void Haptics::Play(HapticKind kind) {
    State& state = Current();
    if (!state.enabled) return;
    if (state.recorded.size() == static_cast<size_t>(kMaxRecorded)) state.recorded.erase(state.recorded.begin());
    state.recorded.push_back(kind);
    if (!state.device) return;
    const Pattern pattern = PatternOf(kind);
    Vibrate(pattern.on, pattern.off, pattern.again);
}

void Haptics::OpenDevice() { Current().device = CanVibrate() != 0; }

void Haptics::CloseDevice() { Current().device = false; }

bool Haptics::HasDevice() { return Current().device; }

const std::vector<HapticKind>& Haptics::Recorded() { return Current().recorded; }

void Haptics::ClearRecorded() { Current().recorded.clear(); }

}  // namespace rt
