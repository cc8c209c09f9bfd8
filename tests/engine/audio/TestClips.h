#pragma once

#include "engine/audio/Synth.h"
#include "engine/audio/Waveform.h"

#include <string_view>

namespace test {

// Plain tones in the lengths of the sounds a game plays: a short pop and
// click, a coin, a ringing glass, a long cheer and a looping tune.
inline const rt::AudioClip& Clip(std::string_view name) {
    static const rt::Synth clips = [] {
        rt::Synth synth;
        struct Length {
            const char* name;
            float seconds;
            bool loops;
        };
        for (Length length : {Length{"click", 0.05f, false}, Length{"pop", 0.08f, false}, Length{"coin", 0.38f, false},
                              Length{"glass", 0.75f, false}, Length{"cheer", 1.7f, false},
                              Length{"music_loop", 8.0f, true}}) {
            synth.Add(length.name, [length] {
                rt::Waveform w(length.seconds, length.loops);
                w.Add(rt::Tone{.from = 440.0f, .to = 440.0f, .duration = length.seconds, .gain = 0.5f});
                return w.ToClip(length.name, 0.8f).samples();
            });
        }
        return synth;
    }();
    return *clips.Find(name);
}

}  // namespace test
