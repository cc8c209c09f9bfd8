#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

enum class Wave { Sine, Triangle, Square, Saw };

// One oscillator note. The pitch glides exponentially from `from` to `to`
// Hz; the envelope rises over `attack`, falls as (1 - t/duration)^curve and
// closes over `release`, so every note starts and ends at zero (no clicks).
struct Tone {
    Wave wave = Wave::Sine;
    float from = 440.0f;
    float to = 440.0f;
    float start = 0.0f;
    float duration = 0.1f;
    float gain = 1.0f;
    float attack = 0.005f;
    float release = 0.005f;
    float curve = 1.0f;
    float duty = 0.5f;            // square waves only
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
};

// A burst of white noise through a band whose edges glide like a tone's
// pitch: a low-pass at `cutoffFrom` -> `cutoffTo`, minus a low-pass at
// `highpass` (0 keeps the lows). Same envelope as a tone.
struct Noise {
    float start = 0.0f;
    float duration = 0.1f;
    float gain = 1.0f;
    float attack = 0.002f;
    float release = 0.005f;
    float curve = 1.0f;
    float cutoffFrom = 8000.0f;
    float cutoffTo = 8000.0f;
    float highpass = 0.0f;
};

// A float sketch of a clip that tones and noise are mixed into, then
// levelled and turned into 16-bit samples. A looping waveform wraps what
// runs past its end round to its start, so the loop has no seam.
class Waveform {
public:
    Waveform(float seconds, bool loops = false, std::uint32_t seed = 1);

    void Add(const Tone& tone);
    void Add(const Noise& noise);

    // Scales the loudest sample to `peak` (0..1 of full scale).
    AudioClip ToClip(std::string name, float peak) const;

private:
    // Adds into the sample at `index`, wrapping when the waveform loops.
    void Mix(long index, float value);
    float NextNoise();

    std::vector<float> samples_;
    bool loops_;
    std::uint32_t noiseState_;
};

}  // namespace rt
