#include "engine/platform/Haptics.h"

#include "engine/platform/HapticMotor.h"

#include <cstddef>

namespace rt {
namespace {

// The player's switch and what was felt are the same on every platform;
// only the motor that buzzes differs.
struct State {
    State() { recorded.reserve(Haptics::kMaxRecorded); }
    bool enabled = true;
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
    if (state.recorded.size() == static_cast<std::size_t>(kMaxRecorded)) state.recorded.erase(state.recorded.begin());
    state.recorded.push_back(kind);
    if (HapticMotor::IsOpen()) HapticMotor::Buzz(kind);
}

void Haptics::OpenDevice() { HapticMotor::Open(); }

void Haptics::CloseDevice() { HapticMotor::Close(); }

bool Haptics::HasDevice() { return HapticMotor::IsOpen(); }

const std::vector<HapticKind>& Haptics::Recorded() { return Current().recorded; }

void Haptics::ClearRecorded() { Current().recorded.clear(); }

}  // namespace rt
