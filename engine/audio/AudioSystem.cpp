/*
 * Holds the current sound output in one static record, which starts on the null backend and is
 * swapped whole when a device is opened or dropped.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/MixerBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

#include <memory>
#include <string>

namespace rt {
namespace {

struct Output {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    bool device = false;
};

Output& Current() {
    static Output output;
    return output;
}

}  // namespace

void AudioSystem::OpenDevice() {
    Output& output = Current();
    if (output.device) return;
    Result<std::unique_ptr<MixerBackend>> mixer = MixerBackend::Open();
    // Failure leaves the record untouched, so the null backend stays and a later call tries again.
    if (!mixer) {
        Log::Warning("No audio device ({}), the game runs silent", mixer.error());
        return;
    }
    // The assignment destroys the previous backend, so a reference obtained earlier from Backend()
    // must not be used afterwards.
    output.backend = std::move(mixer).value();
    output.device = true;
}

void AudioSystem::OpenSilent() {
    Output& output = Current();
    output.backend = std::make_unique<NullAudioBackend>();
    output.device = false;
}

bool AudioSystem::HasDevice() { return Current().device; }

AudioBackend& AudioSystem::Backend() { return *Current().backend; }

Synth& AudioSystem::Sounds() {
    static Synth synth;
    return synth;
}

}  // namespace rt
