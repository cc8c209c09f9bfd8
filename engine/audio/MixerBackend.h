#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Result.h"

#include <SDL_mixer.h>

#include <array>
#include <memory>
#include <string>

namespace rt {

// Sound through SDL2_mixer. Each voice is a mixer channel; the channel's
// chunk points straight at the clip's samples, so starting a sound copies
// and allocates nothing. A looping voice is a channel played with endless
// loops, which is how the music runs without a seam.
class MixerBackend final : public AudioBackend {
public:
    // Opens the default sound device; a failure saying why when there is none.
    static Result<std::unique_ptr<MixerBackend>> Open();
    ~MixerBackend() override;

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    float Volume(VoiceId voice) const override;
    VoiceState State(VoiceId voice) const override;
    // The device plays in real time on its own thread: nothing to advance.
    void Update(float) override {}

private:
    MixerBackend() = default;
    // The channel of a voice that is still this voice, or -1.
    int Channel(VoiceId voice) const;

    std::array<Mix_Chunk, kMaxVoices> chunks_{};
    std::array<std::uint32_t, kMaxVoices> generations_{};
};

}  // namespace rt
