/*
 * Builds sound clips by summing enveloped oscillator notes and filtered noise into a float buffer.
 * Each Add walks its span sample by sample, multiplies its signal by the shared Envelope and
 * passes it to Mix, which wraps or drops what runs past the end. ToClip levels a copy, so the
 * buffer can take more sounds afterwards. The noise state carries over from one Noise to the next,
 * so the order of those calls shapes the result.
 */
#include "engine/audio/Waveform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Edge fade of one-shot clips, short enough not to soften a hit.
constexpr float kEdgeFade = 0.002f;

float Fall(float remaining, float curve) {
    // pow is the slow part of synthesis; the common curves do without it.
    if (curve == 0.0f) return 1.0f;
    if (curve == 1.0f) return remaining;
    if (curve == 2.0f) return remaining * remaining;
    if (curve == 3.0f) return remaining * remaining * remaining;
    if (curve == 0.5f) return std::sqrt(remaining);
    if (curve == 1.5f) return remaining * std::sqrt(remaining);
    return std::pow(remaining, curve);
}

// Multiplies three factors between 0 and 1. With duration 0.1, attack and release 0.005 and curve
// 1, t = 0.0025 gives 0.5 * 0.975 * 1 = 0.4875. The Add loops run only for a positive duration, so
// the division by it holds.
float Envelope(float t, float duration, float attack, float release, float curve) {
    float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    float fall = Fall(std::max(0.0f, 1.0f - t / duration), curve);
    float close = release > 0.0f ? std::min(1.0f, (duration - t) / release) : 1.0f;
    return rise * fall * std::max(0.0f, close);
}

// Per-sample factor of an exponential glide from `from` to `to` over `count` samples.
float GlideStep(float from, float to, long count) {
    // Going from 440 to 880 over 100 samples gives 2^(1/100), about 1.00696 per sample. Both ends
    // must be above zero for the ratio to work.
    return count > 0 ? std::pow(to / from, 1.0f / static_cast<float>(count)) : 1.0f;
}

float Oscillate(Wave wave, float phase, float duty) {
    // Only the fraction counts, so callers may let the phase grow: 2.25 reads as 0.25, the crest
    // of the sine.
    float cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * cycle);
        case Wave::Triangle: return 1.0f - 4.0f * std::abs(cycle - 0.5f);
        case Wave::Square: return cycle < duty ? 1.0f : -1.0f;
        case Wave::Saw: return 2.0f * cycle - 1.0f;
    }
    return 0.0f;
}

float LowPassCoefficient(float cutoff) { return 1.0f - std::exp(-kTwoPi * cutoff / kRate); }

// Negative times become 0, so the indices both Add methods pass to Mix never fall below zero.
long SampleCount(float seconds) { return std::lround(std::max(0.0f, seconds) * kRate); }

}  // namespace

// A zero seed becomes 1, because xorshift can never leave the all-zero state.
Waveform::Waveform(float seconds, bool loops, std::uint32_t seed)
    : samples_(static_cast<size_t>(SampleCount(seconds)), 0.0f), loops_(loops), noiseState_(seed ? seed : 1) {}

void Waveform::Mix(long index, float value) {
    long size = static_cast<long>(samples_.size());
    if (loops_ && size > 0)
        index %= size;
    else if (index >= size)
        return;
    samples_[static_cast<size_t>(index)] += value;
}

float Waveform::NextNoise() {
    // xorshift32: cheap, and the same clip every start.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

void Waveform::Add(const Tone& tone) {
    long first = SampleCount(tone.start);
    long count = SampleCount(tone.duration);
    float phase = 0.0f;
    float pitch = tone.from;
    float glide = GlideStep(tone.from, tone.to, count);
    for (long i = 0; i < count; ++i, pitch *= glide) {
        float t = static_cast<float>(i) / kRate;
        // Vibrato bends this copy, so the glide in pitch stays exact; 12 semitones at full swing
        // double the frequency.
        float frequency = pitch;
        if (tone.vibratoHz > 0.0f)
            frequency *= std::exp2(tone.vibratoSemitones * std::sin(kTwoPi * tone.vibratoHz * t) / 12.0f);
        float envelope = Envelope(t, tone.duration, tone.attack, tone.release, tone.curve);
        Mix(first + i, tone.gain * envelope * Oscillate(tone.wave, phase, tone.duty));
        // Summing the phase step by step keeps the wave continuous while the frequency changes;
        // computing it from t would make it jump.
        phase += frequency / kRate;
    }
}

void Waveform::Add(const Noise& noise) {
    long first = SampleCount(noise.start);
    long count = SampleCount(noise.duration);
    float low = 0.0f;
    float lows = 0.0f;
    float highpassCoefficient = noise.highpass > 0.0f ? LowPassCoefficient(noise.highpass) : 0.0f;
    float cutoff = noise.cutoffFrom;
    float glide = GlideStep(noise.cutoffFrom, noise.cutoffTo, count);
    float lowpassCoefficient = LowPassCoefficient(cutoff);
    for (long i = 0; i < count; ++i, cutoff *= glide) {
        float t = static_cast<float>(i) / kRate;
        // The coefficient needs a costly exp, so it is recomputed only while the cutoff moves.
        if (glide != 1.0f) lowpassCoefficient = LowPassCoefficient(cutoff);
        low += lowpassCoefficient * (NextNoise() - low);
        lows += highpassCoefficient * (low - lows);
        float envelope = Envelope(t, noise.duration, noise.attack, noise.release, noise.curve);
        Mix(first + i, noise.gain * envelope * (low - (noise.highpass > 0.0f ? lows : 0.0f)));
    }
}

AudioClip Waveform::ToClip(std::string name, float peak) const {
    std::vector<float> shaped = samples_;
    if (!loops_) {
        // Capping the fade at half the clip keeps the two ramps from overlapping in very short
        // clips.
        long fade = std::min(SampleCount(kEdgeFade), static_cast<long>(shaped.size()) / 2);
        for (long i = 0; i < fade; ++i) {
            float gain = static_cast<float>(i) / static_cast<float>(fade);
            shaped[static_cast<size_t>(i)] *= gain;
            shaped[shaped.size() - 1 - static_cast<size_t>(i)] *= gain;
        }
    }
    float loudest = 0.0f;
    for (float s : shaped) loudest = std::max(loudest, std::abs(s));
    // Silence keeps a scale of 0 instead of dividing by zero.
    float scale = loudest > 0.0f ? peak * 32767.0f / loudest : 0.0f;
    std::vector<std::int16_t> pcm(shaped.size());
    std::transform(shaped.begin(), shaped.end(), pcm.begin(), [scale](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s * scale, -32767.0f, 32767.0f)));
    });
    return AudioClip(std::move(name), std::move(pcm));
}

}  // namespace rt
