/*
 * Keeps named clips in the order added and finds them by linear search.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <utility>

namespace rt {

void Synth::Add(std::string name, AudioClip::Maker make) {
    if (Find(name)) return;
    // Growing a deque at its end moves no element, so pointers from Find stay valid.
    clips_.push_back(AudioClip::MadeOnFirstUse(std::move(name), std::move(make)));
}

const AudioClip* Synth::Find(std::string_view name) const {
    auto found = std::find_if(clips_.begin(), clips_.end(), [name](const AudioClip& c) { return c.name() == name; });
    return found == clips_.end() ? nullptr : &*found;
}

}  // namespace rt
