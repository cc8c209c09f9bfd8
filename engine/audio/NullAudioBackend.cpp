/*
 * Simulates a voice table with clocks only: Play claims an idle slot, Update moves its position,
 * and the other calls reach it through Find.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rt {

VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.samples().empty()) return {};
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.sounding; });
    if (free == voices_.end()) return {};
    // Raising the generation on each start makes ids from the slot's earlier sounds fail in Find;
    // the first sound in slot 0 gets index 0, generation 1.
    ++free->generation;
    free->sounding = true;
    free->paused = false;
    free->loop = loop;
    free->length = clip.length();
    free->position = 0.0f;
    free->volume = std::clamp(volume, 0.0f, 1.0f);
    return {static_cast<int>(free - voices_.begin()), free->generation};
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) v->sounding = false;
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = true;
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = false;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

float NullAudioBackend::Volume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

VoiceState NullAudioBackend::State(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v) return VoiceState::Stopped;
    return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

float NullAudioBackend::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0f;
}

void NullAudioBackend::Update(float realDeltaTime) {
    for (Voice& v : voices_) {
        if (!v.sounding || v.paused) continue;
        v.position += realDeltaTime;
        if (v.position < v.length) continue;
        // A loop carries its overshoot over: a 1 s clip at 0.95 s advanced by 0.1 s continues at
        // 0.05 s. The length is above zero here because Play rejects empty clips.
        if (v.loop)
            v.position = std::fmod(v.position, v.length);
        else
            v.sounding = false;
    }
}

// The const overload holds the checks; casting its result back is valid because this object is not
// const here.
NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    if (voice.index < 0 || voice.index >= kMaxVoices) return nullptr;
    const Voice& v = voices_[static_cast<size_t>(voice.index)];
    // A slot that stopped keeps its generation until reused, so sounding has to be tested as well.
    return v.sounding && v.generation == voice.generation ? &v : nullptr;
}

}  // namespace rt
