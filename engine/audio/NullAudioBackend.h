#pragma once

#include "engine/audio/AudioBackend.h"

#include <array>

namespace rt {

// Sound output without a device: it keeps every voice's clock and state so
// that headless runs and tests see sounds start, loop and end on time. Time
// moves only through Update, which makes it exact under a fixed frame step.
class NullAudioBackend final : public AudioBackend {
public:
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    float Volume(VoiceId voice) const override;
    VoiceState State(VoiceId voice) const override;
    void Update(float realDeltaTime) override;

    // Seconds into the clip the voice has got to (0 for a stopped voice).
    float Position(VoiceId voice) const;

private:
    struct Voice {
        std::uint32_t generation = 0;
        bool sounding = false;
        bool paused = false;
        bool loop = false;
        float length = 0.0f;
        float position = 0.0f;
        float volume = 1.0f;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::array<Voice, kMaxVoices> voices_{};
};

}  // namespace rt
