/*
 * Turns a source's play, pause and volume calls into calls on the shared backend from AudioSystem.
 * The main clip has one voice and one-shots rotate through a fixed ring of slots. Ids of voices
 * that have ended may stay in those slots, because both backends ignore an id that no longer
 * matches a sounding voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace rt {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend& backend = AudioSystem::Backend();
    // One-shots keep their own scale, so a volume change recomputes each from its scale instead of
    // overwriting it.
    backend.SetVolume(voice_, Loudness(1.0f));
    for (const OneShot& shot : oneShots_) backend.SetVolume(shot.voice, Loudness(shot.volumeScale));
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    SetVolume(volume_);
}

void AudioSource::Play() {
    AudioBackend& backend = AudioSystem::Backend();
    // Stopping comes before the checks, so Play with no clip or on an inactive source still cuts
    // the old sound.
    backend.Stop(voice_);
    voice_ = {};
    if (!clip_ || !isActiveAndEnabled()) return;
    voice_ = backend.Play(*clip_, Loudness(1.0f), loop_);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    AudioBackend& backend = AudioSystem::Backend();
    OneShot& slot = oneShots_[static_cast<size_t>(nextOneShot_)];
    nextOneShot_ = (nextOneShot_ + 1) % kMaxOneShots;
    backend.Stop(slot.voice);
    slot.volumeScale = std::max(0.0f, volumeScale);
    slot.voice = backend.Play(clip, Loudness(slot.volumeScale), false);
}

void AudioSource::Pause() {
    AudioBackend& backend = AudioSystem::Backend();
    ForEachVoice([&backend](VoiceId voice) { backend.Pause(voice); });
}

void AudioSource::UnPause() {
    AudioBackend& backend = AudioSystem::Backend();
    ForEachVoice([&backend](VoiceId voice) { backend.Resume(voice); });
}

void AudioSource::Stop() {
    AudioBackend& backend = AudioSystem::Backend();
    ForEachVoice([&backend](VoiceId voice) { backend.Stop(voice); });
    voice_ = {};
    for (OneShot& shot : oneShots_) shot.voice = {};
}

bool AudioSource::IsPlaying() const {
    const AudioBackend& backend = AudioSystem::Backend();
    bool playing = false;
    ForEachVoice([&](VoiceId voice) { playing = playing || backend.State(voice) == VoiceState::Playing; });
    return playing;
}

// A scale may exceed 1, so the product is capped: volume 0.5 with scale 3 gives 1, not 1.5.
float AudioSource::Loudness(float scale) const { return mute_ ? 0.0f : std::min(1.0f, volume_ * scale); }

template <typename Action>
void AudioSource::ForEachVoice(Action action) const {
    action(voice_);
    for (const OneShot& shot : oneShots_) action(shot.voice);
}

}  // namespace rt
