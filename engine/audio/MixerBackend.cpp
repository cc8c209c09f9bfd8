#include "engine/audio/MixerBackend.h"

#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// Small enough to keep taps and hits tight (about 23 ms), large enough not
// to starve on a busy frame.
constexpr int kChunkFrames = 1024;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

Result<std::unique_ptr<MixerBackend>> MixerBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Failure{SDL_GetError()};
    // No format changes allowed: SDL converts our mono 44.1 kHz to the
    // device's own layout, so every clip plays as synthesised.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 1, kChunkFrames, nullptr, 0) != 0) {
        Failure failure{Mix_GetError()};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failure;
    }
    Mix_AllocateChannels(kMaxVoices);
    // The mixer marks a paused channel with the tick count of the pause, so
    // a pause at tick 0 would not hold. Only reachable when audio is the
    // first thing SDL started; wait out that millisecond.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    return std::unique_ptr<MixerBackend>(new MixerBackend());
}

MixerBackend::~MixerBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId MixerBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.samples().empty()) return {};
    for (int channel = 0; channel < kMaxVoices; ++channel) {
        if (Mix_Playing(channel)) continue;
        // An idle channel is not read by the mixer thread, so its chunk can be rewritten.
        Mix_Chunk& chunk = chunks_[static_cast<size_t>(channel)];
        chunk.allocated = 0;
        chunk.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip.samples().data()));
        chunk.alen = static_cast<Uint32>(clip.samples().size() * sizeof(std::int16_t));
        chunk.volume = MIX_MAX_VOLUME;
        Mix_Volume(channel, MixerVolume(volume));
        if (Mix_PlayChannel(channel, &chunk, loop ? -1 : 0) < 0) return {};
        std::uint32_t& generation = generations_[static_cast<size_t>(channel)];
        return {channel, ++generation};
    }
    return {};
}

void MixerBackend::Stop(VoiceId voice) {
    if (int channel = Channel(voice); channel >= 0) Mix_HaltChannel(channel);
}

void MixerBackend::Pause(VoiceId voice) {
    if (int channel = Channel(voice); channel >= 0) Mix_Pause(channel);
}

void MixerBackend::Resume(VoiceId voice) {
    if (int channel = Channel(voice); channel >= 0) Mix_Resume(channel);
}

void MixerBackend::SetVolume(VoiceId voice, float volume) {
    if (int channel = Channel(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

float MixerBackend::Volume(VoiceId voice) const {
    int channel = Channel(voice);
    return channel >= 0 ? static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME : 0.0f;
}

VoiceState MixerBackend::State(VoiceId voice) const {
    int channel = Channel(voice);
    if (channel < 0) return VoiceState::Stopped;
    return Mix_Paused(channel) ? VoiceState::Paused : VoiceState::Playing;
}

int MixerBackend::Channel(VoiceId voice) const {
    if (voice.index < 0 || voice.index >= kMaxVoices) return -1;
    if (generations_[static_cast<size_t>(voice.index)] != voice.generation) return -1;
    return Mix_Playing(voice.index) ? voice.index : -1;
}

}  // namespace rt
