#include "engine/platform/HapticMotor.h"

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

bool& Opened() {
    static bool opened = false;
    return opened;
}

}  // namespace

void HapticMotor::Open() { Opened() = CanVibrate() != 0; }

void HapticMotor::Close() { Opened() = false; }

bool HapticMotor::IsOpen() { return Opened(); }

void HapticMotor::Buzz(HapticKind kind) {
    const Pattern pattern = PatternOf(kind);
    Vibrate(pattern.on, pattern.off, pattern.again);
}

}  // namespace rt
