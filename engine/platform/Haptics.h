#pragma once

#include <vector>

namespace rt {

// The feedback kinds a phone's taptic engine offers; the game picks one per event.
enum class HapticKind { LightImpact, MediumImpact, HeavyImpact, SoftImpact, Success, Warning };

// Haptic feedback. Each request is honoured only while the global switch is
// on (the player's vibration setting). Where a game controller or haptic
// device can rumble, the request becomes a short rumble shaped by its kind.
// Every honoured request is also recorded, newest last, so tests and the
// headless runs can see what a phone would have felt.
class Haptics {
public:
    // The record keeps only the latest requests: a long run does not grow it.
    static constexpr int kMaxRecorded = 256;

    static void SetEnabled(bool enabled);
    static bool Enabled();

    static void Play(HapticKind kind);

    // Looks for something that can rumble (SDL game controller first, then
    // any haptic device). Without one, requests are only recorded.
    static void OpenDevice();
    static void CloseDevice();
    static bool HasDevice();

    static const std::vector<HapticKind>& Recorded();
    static void ClearRecorded();
};

}  // namespace rt
