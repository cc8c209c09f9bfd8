#pragma once

#include "engine/audio/AudioClip.h"

#include <deque>
#include <string>
#include <string_view>

namespace rt {

// The sounds a game makes from tones, noise and envelopes instead of
// shipping them as files. The game adds a recipe for each of its clips at
// start; a clip is synthesised the first time it is asked for, so a start
// that plays nothing pays nothing. Clips stay where they are as more are
// added and live as long as the Synth.
class Synth {
public:
    // Adds a clip of `name` made by `make` on first use. A name already
    // there keeps its first recipe, so adding the same set twice changes
    // nothing.
    void Add(std::string name, AudioClip::Maker make);

    // The clip of that name, or null.
    const AudioClip* Find(std::string_view name) const;
    const std::deque<AudioClip>& clips() const { return clips_; }

private:
    std::deque<AudioClip> clips_;
};

}  // namespace rt
