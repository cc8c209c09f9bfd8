#pragma once

#include "game/services/AudioType.h"

#include <unordered_map>
#include <vector>

namespace rt {
class AudioClip;
class Synth;
}  // namespace rt

// One authored pair of the clip table.
struct AudioData {
    AudioType audioType = AudioType::NONE;
    const rt::AudioClip* audioClip = nullptr;
};

// The clip table: which clip each sound type plays. `audioDataSet` is the
// authored list; `dicClips` the lookup built from it by InitDic.
class AudioAsset {
public:
    std::vector<AudioData> audioDataSet;
    std::unordered_map<AudioType, const rt::AudioClip*> dicClips;

    // The game's table: every sound type on a fitting synthesised clip.
    static AudioAsset FromSynth(const rt::Synth& sounds);

    // Builds the lookup; when a type is listed twice the first pair wins.
    void InitDic();
    // The type's clip, or null with "Missing audio type :{0}" in the error log.
    const rt::AudioClip* GetClip(AudioType audioType) const;
};
