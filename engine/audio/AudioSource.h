#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

#include <array>

namespace rt {

class AudioClip;

// A sound emitter on a scene object. It plays its own clip (Play, looping or
// not) and any number of fire-and-forget one-shots on top, each on its own
// voice, so one-shots overlap freely. Pause, UnPause and Stop act on all of
// its voices. A source that is disabled or whose object is inactive plays
// nothing, and going inactive stops it: a parked pooled source is silent.
//
// Clips are held by plain pointer: they belong to the synthesised set,
// which lives for the whole run.
class AudioSource : public Component {
public:
    // One-shots sounding at once per source; one more cuts the oldest.
    static constexpr int kMaxOneShots = 16;

    ~AudioSource() override;

    const AudioClip* clip() const { return clip_; }
    // Takes effect at the next Play.
    void SetClip(const AudioClip* clip) { clip_ = clip; }
    float volume() const { return volume_; }
    // 0..1; applies at once to everything the source is playing.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    // A muted source keeps playing, silently.
    void SetMute(bool mute);

    // Starts the clip from its beginning (restarting it if it was playing).
    void Play();
    // Plays `clip` once at volume() * volumeScale beside whatever plays.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();
    // Something of this source is sounding (paused counts as not playing).
    bool IsPlaying() const;

protected:
    void Disabled() override { Stop(); }

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale = 1.0f;
    };

    float Loudness(float scale) const;
    template <typename Action>
    void ForEachVoice(Action action) const;

    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    VoiceId voice_;
    std::array<OneShot, kMaxOneShots> oneShots_{};
    int nextOneShot_ = 0;
};

}  // namespace rt
