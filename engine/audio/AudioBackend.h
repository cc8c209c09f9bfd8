#pragma once

#include <cstdint>

namespace rt {

class AudioClip;

// One playing instance of a clip. Voices are recycled; the generation tells
// a finished voice from the one that took its slot, so an old id reads as
// stopped instead of steering someone else's sound.
struct VoiceId {
    int index = -1;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index >= 0; }
};

enum class VoiceState { Stopped, Playing, Paused };

// What the audio sources need from a sound output. Both backends offer the
// same number of voices and the same notion of a voice's life, so a headless
// run hears nothing but behaves exactly like a run with a device.
class AudioBackend {
public:
    // Voices sounding at once; a request beyond this is dropped (empty id).
    static constexpr int kMaxVoices = 64;

    virtual ~AudioBackend() = default;

    // Starts `clip` from its beginning. The clip must outlive the voice.
    // An empty clip or a full voice table gives an empty id.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // 0 silent .. 1 full; takes effect on a sounding voice at once.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual float Volume(VoiceId voice) const = 0;
    virtual VoiceState State(VoiceId voice) const = 0;
    // Called once per frame with real (unscaled) seconds: sound does not
    // slow down in slow motion.
    virtual void Update(float realDeltaTime) = 0;
};

}  // namespace rt
