#pragma once

#include "engine/audio/AudioClip.h"

#include <string_view>
#include <vector>

namespace rt {

// Every sound of the game, made from tones, noise and envelopes the first
// time it plays instead of shipped as files. Clips are named for what they
// sound like ("coin", "punch", "glass", "music_loop", ...); the game decides
// which of its events plays which. The clips live as long as the Synth.
class Synth {
public:
    static constexpr std::string_view kMusicLoop = "music_loop";

    Synth();

    // The clip of that name, or null.
    const AudioClip* Find(std::string_view name) const;
    const std::vector<AudioClip>& clips() const { return clips_; }

private:
    std::vector<AudioClip> clips_;
};

}  // namespace rt
