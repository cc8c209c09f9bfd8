/*
 * Synthesises the game's sound effects and its music from tones and filtered noise. Each clip
 * function makes a Waveform of a fixed length, adds layers to it at given start times in seconds,
 * and turns it into a clip with a name and a peak level. Helpers such as Chime, Thud and Bell add
 * stock groups of layers to a caller's waveform. Register pairs names with these functions through
 * Later. The designated initialisers have to follow the order of the fields in Tone and Noise, and
 * fields left out take their defaults.
 */
#include "game/recipes/GameSounds.h"

#include "engine/audio/Synth.h"
#include "engine/audio/Waveform.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

namespace {

using rt::AudioClip;
using rt::Noise;
using rt::Tone;
using rt::Wave;
using rt::Waveform;


// Effects peak a little under full scale so overlapping one-shots have room.
constexpr float kEffectPeak = 0.8f;

// Equal temperament: note 69 is the A at 440 Hz and every 12 semitones double the frequency, so 81
// gives 880 and 57 gives 220.
float Note(int midi) { return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f); }

// A bright tone: a narrow square over a triangle an octave down.
void Chime(Waveform& w, int midi, float start, float duration, float gain) {
    // Both layers start and stop together. The square gets 0.4 of the gain, so it brightens the
    // triangle without covering it. The callers size their waveforms so that start + duration
    // fits.
    w.Add(Tone{.wave = Wave::Square, .from = Note(midi), .to = Note(midi), .start = start, .duration = duration,
               .gain = gain * 0.4f, .curve = 2.0f, .duty = 0.25f});
    w.Add(Tone{.wave = Wave::Triangle, .from = Note(midi - 12), .to = Note(midi - 12), .start = start,
               .duration = duration, .gain = gain, .curve = 1.5f});
}

// High airy noise, the glitter under rewards.
void Shimmer(Waveform& w, float start, float duration, float gain) {
    // The attack is a fifth of the duration, so the swell keeps its shape at any length. The
    // high-pass at 5000 Hz keeps the noise above the chimes' main pitches, which reach about 2637
    // Hz at note 100 in Unlock.
    w.Add(Noise{.start = start, .duration = duration, .gain = gain, .attack = duration * 0.2f, .curve = 2.0f,
                .cutoffFrom = 12000.0f, .cutoffTo = 9000.0f, .highpass = 5000.0f});
}

// A low body hit: a sine that drops in pitch.
void Thud(Waveform& w, float from, float to, float start, float duration, float gain) {
    w.Add(Tone{.from = from, .to = to, .start = start, .duration = duration, .gain = gain, .attack = 0.001f,
               .curve = 2.0f});
}

AudioClip Click() {
    Waveform w(0.05f);
    w.Add(Tone{.from = 1800.0f, .to = 1200.0f, .duration = 0.04f, .gain = 0.8f, .attack = 0.001f, .curve = 4.0f});
    w.Add(Noise{.duration = 0.015f, .gain = 0.5f, .curve = 2.0f, .cutoffFrom = 6000.0f, .cutoffTo = 3000.0f});
    return w.ToClip("click", 0.6f);
}

// Two notes five semitones apart, the short first running straight into the long second; the whole
// coin lasts 0.37 seconds. transpose is in semitones and moves both, so the interval stays the
// same.
void CoinAt(Waveform& w, float start, float gain, int transpose) {
    w.Add(Tone{.wave = Wave::Square, .from = Note(83 + transpose), .to = Note(83 + transpose), .start = start,
               .duration = 0.07f, .gain = gain, .curve = 0.0f});
    w.Add(Tone{.wave = Wave::Square, .from = Note(88 + transpose), .to = Note(88 + transpose), .start = start + 0.07f,
               .duration = 0.3f, .gain = gain, .curve = 2.0f});
}

AudioClip Coin() {
    Waveform w(0.38f);
    CoinAt(w, 0.0f, 0.5f, 0);
    return w.ToClip("coin", 0.55f);
}

AudioClip CoinShower() {
    Waveform w(0.75f);
    // Coins start every 0.08 seconds, while the one before is still sounding, and are raised by 0,
    // 2, 4, 0 and 2 semitones, so neighbours differ in pitch. The last begins at 0.32 and ends at
    // 0.69, inside the waveform's 0.75.
    for (int i = 0; i < 5; ++i) CoinAt(w, 0.08f * static_cast<float>(i), 0.3f, 2 * (i % 3));
    return w.ToClip("coin_shower", 0.6f);
}

AudioClip Jump() {
    Waveform w(0.2f);
    w.Add(Tone{.wave = Wave::Square, .from = 280.0f, .to = 720.0f, .duration = 0.18f, .gain = 0.3f, .duty = 0.25f});
    w.Add(Tone{.from = 280.0f, .to = 720.0f, .duration = 0.18f, .gain = 0.6f});
    return w.ToClip("jump", 0.6f);
}

AudioClip Upgrade() {
    Waveform w(0.7f);
    const std::array<int, 4> notes{72, 76, 79, 84};
    for (size_t i = 0; i < notes.size(); ++i) {
        float start = 0.08f * static_cast<float>(i);
        // Only the last note is held: it starts at 0.24 and lasts 0.45, ending at 0.69 of the 0.7
        // available. The earlier ones last 0.12 with a new one every 0.08, so they overlap a
        // little.
        Chime(w, notes[i], start, i + 1 == notes.size() ? 0.45f : 0.12f, 0.5f);
    }
    Shimmer(w, 0.2f, 0.45f, 0.3f);
    return w.ToClip("upgrade", kEffectPeak);
}

// One recipe for two lengths: the attack is 45 percent of the clip, so the noise swells until
// nearly the middle whatever the length, while its filter opens from 400 to 3200 Hz. The name is a
// parameter because each length is registered as a sound of its own.
AudioClip Whoosh(const char* name, float seconds) {
    Waveform w(seconds, false, 7);
    w.Add(Noise{.duration = seconds, .gain = 1.0f, .attack = seconds * 0.45f, .curve = 1.5f, .cutoffFrom = 400.0f,
                .cutoffTo = 3200.0f, .highpass = 200.0f});
    return w.ToClip(name, 0.7f);
}

AudioClip Cheer() {
    Waveform w(1.7f, false, 11);
    w.Add(Noise{.duration = 1.6f, .gain = 1.0f, .attack = 0.25f, .curve = 1.5f, .cutoffFrom = 2600.0f,
                .cutoffTo = 1800.0f, .highpass = 400.0f});
    // Voices shouting on different pitches, each with its own wobble.
    const std::array<float, 6> pitches{310.0f, 370.0f, 430.0f, 480.0f, 540.0f, 600.0f};
    // Starts are 0.035 seconds apart and the wobble rates run from 5 to 7 Hz, so the voices drift
    // against each other instead of sounding like one chord. The last starts at 0.175 and runs for
    // 1.4 seconds, ending at 1.575 inside the 1.7 second waveform.
    for (size_t i = 0; i < pitches.size(); ++i) {
        float start = 0.035f * static_cast<float>(i);
        w.Add(Tone{.wave = Wave::Saw, .from = pitches[i], .to = pitches[i] * 1.15f, .start = start,
                   .duration = 1.25f + 0.03f * static_cast<float>(i), .gain = 0.06f, .attack = 0.12f, .curve = 1.5f,
                   .vibratoHz = 5.0f + 0.4f * static_cast<float>(i), .vibratoSemitones = 0.6f});
    }
    return w.ToClip("cheer", 0.7f);
}

AudioClip Win() {
    Waveform w(1.15f);
    const std::array<int, 3> rise{72, 76, 79};
    for (size_t i = 0; i < rise.size(); ++i) Chime(w, rise[i], 0.12f * static_cast<float>(i), 0.13f, 0.5f);
    // The full chord enters at 0.36, one more step of 0.12 after the three rising notes, so the
    // beat carries on. Four notes sound at once here, each at a lower gain, and they end at 1.11
    // of 1.15.
    for (int note : {72, 76, 79, 84}) Chime(w, note, 0.36f, 0.75f, 0.35f);
    Shimmer(w, 0.36f, 0.7f, 0.3f);
    return w.ToClip("win", kEffectPeak);
}

AudioClip Lose() {
    Waveform w(1.6f);
    const std::array<int, 3> fall{67, 66, 65};
    for (size_t i = 0; i < fall.size(); ++i) {
        float start = 0.28f * static_cast<float>(i);
        w.Add(Tone{.wave = Wave::Triangle, .from = Note(fall[i]), .to = Note(fall[i]), .start = start,
                   .duration = 0.25f, .gain = 0.6f, .curve = 0.5f});
    }
    // The start of 0.84 is 3 * 0.28, the next step after the three falling notes, and has to
    // change with their number or spacing. This note sags by a semitone and wobbles, ending at
    // 1.59 in a waveform of 1.6.
    w.Add(Tone{.wave = Wave::Triangle, .from = Note(64), .to = Note(63), .start = 0.84f, .duration = 0.75f,
               .gain = 0.6f, .curve = 1.0f, .vibratoHz = 5.0f, .vibratoSemitones = 0.3f});
    return w.ToClip("lose", kEffectPeak);
}

AudioClip FlyAway() {
    Waveform w(0.9f, false, 3);
    w.Add(Tone{.from = 200.0f, .to = 1400.0f, .duration = 0.9f, .gain = 0.4f, .attack = 0.05f});
    w.Add(Noise{.duration = 0.9f, .gain = 1.0f, .attack = 0.3f, .curve = 1.5f, .cutoffFrom = 500.0f,
                .cutoffTo = 4000.0f, .highpass = 300.0f});
    return w.ToClip("fly_away", 0.7f);
}

AudioClip Stomp() {
    Waveform w(0.36f, false, 5);
    Thud(w, 140.0f, 40.0f, 0.0f, 0.35f, 1.0f);
    w.Add(Noise{.duration = 0.12f, .gain = 1.5f, .curve = 2.0f, .cutoffFrom = 900.0f, .cutoffTo = 200.0f});
    return w.ToClip("stomp", 0.9f);
}

AudioClip Yeehaw() {
    Waveform w(0.72f);
    // Two syllables: a rise from 520 to 820 Hz for 0.26 seconds, then a fall from 720 to 420. Each
    // triangle is doubled by a faint square with the same times and pitches, so a change to one of
    // a pair belongs in the other too.
    w.Add(Tone{.wave = Wave::Triangle, .from = 520.0f, .to = 820.0f, .duration = 0.26f, .gain = 0.6f,
               .attack = 0.02f, .curve = 0.3f, .vibratoHz = 7.0f, .vibratoSemitones = 0.5f});
    w.Add(Tone{.wave = Wave::Square, .from = 520.0f, .to = 820.0f, .duration = 0.26f, .gain = 0.08f,
               .attack = 0.02f, .curve = 0.3f, .duty = 0.3f});
    w.Add(Tone{.wave = Wave::Triangle, .from = 720.0f, .to = 420.0f, .start = 0.26f, .duration = 0.45f,
               .gain = 0.6f, .attack = 0.02f, .vibratoHz = 6.0f, .vibratoSemitones = 0.6f});
    w.Add(Tone{.wave = Wave::Square, .from = 720.0f, .to = 420.0f, .start = 0.26f, .duration = 0.45f,
               .gain = 0.08f, .attack = 0.02f, .duty = 0.3f});
    return w.ToClip("yeehaw", 0.7f);
}

AudioClip SpeedBoost() {
    Waveform w(0.55f, false, 13);
    w.Add(Tone{.wave = Wave::Saw, .from = 180.0f, .to = 900.0f, .duration = 0.5f, .gain = 0.3f, .curve = 0.5f});
    // Starts and ends at twice the saw's frequencies, so it stays an octave above it through the
    // sweep.
    w.Add(Tone{.wave = Wave::Square, .from = 360.0f, .to = 1800.0f, .duration = 0.5f, .gain = 0.12f, .curve = 0.8f,
               .duty = 0.25f});
    w.Add(Noise{.duration = 0.5f, .gain = 0.8f, .attack = 0.2f, .curve = 1.5f, .cutoffFrom = 800.0f,
                .cutoffTo = 6000.0f, .highpass = 500.0f});
    return w.ToClip("speed_boost", 0.7f);
}

AudioClip Break() {
    Waveform w(0.32f, false, 17);
    w.Add(Noise{.duration = 0.3f, .gain = 1.2f, .curve = 3.0f, .cutoffFrom = 3000.0f, .cutoffTo = 600.0f});
    Thud(w, 120.0f, 60.0f, 0.0f, 0.15f, 0.6f);
    for (float start : {0.05f, 0.09f, 0.14f})
        w.Add(Noise{.start = start, .duration = 0.04f, .gain = 0.8f, .curve = 2.0f, .cutoffFrom = 5000.0f,
                    .cutoffTo = 5000.0f, .highpass = 1500.0f});
    return w.ToClip("break", kEffectPeak);
}

AudioClip Pop() {
    Waveform w(0.08f, false, 19);
    w.Add(Tone{.from = 900.0f, .to = 250.0f, .duration = 0.07f, .gain = 1.0f, .attack = 0.001f, .curve = 1.5f});
    w.Add(Noise{.duration = 0.012f, .gain = 0.6f, .cutoffFrom = 4000.0f, .cutoffTo = 4000.0f});
    return w.ToClip("pop", kEffectPeak);
}

AudioClip Collect() {
    Waveform w(0.14f);
    w.Add(Tone{.from = 880.0f, .to = 1760.0f, .duration = 0.12f, .gain = 0.6f});
    w.Add(Tone{.wave = Wave::Triangle, .from = 1320.0f, .to = 2640.0f, .duration = 0.12f, .gain = 0.3f});
    return w.ToClip("collect", 0.6f);
}

AudioClip Thunder() {
    Waveform w(1.9f, false, 23);
    w.Add(Noise{.duration = 0.25f, .gain = 1.0f, .curve = 2.0f, .cutoffFrom = 5000.0f, .cutoffTo = 1200.0f});
    // The rumble enters just behind the crack. A filter closing from 400 to 120 Hz removes most of
    // the noise's energy, so this layer needs a high gain to be heard against the others.
    w.Add(Noise{.start = 0.05f, .duration = 1.8f, .gain = 3.0f, .attack = 0.1f, .curve = 1.5f, .cutoffFrom = 400.0f,
                .cutoffTo = 120.0f});
    Thud(w, 55.0f, 35.0f, 0.05f, 1.2f, 0.3f);
    return w.ToClip("thunder", 0.9f);
}

AudioClip Punch() {
    Waveform w(0.17f, false, 29);
    Thud(w, 160.0f, 55.0f, 0.0f, 0.16f, 1.0f);
    w.Add(Noise{.duration = 0.05f, .gain = 1.0f, .curve = 2.0f, .cutoffFrom = 2500.0f, .cutoffTo = 500.0f});
    return w.ToClip("punch", 0.9f);
}

AudioClip Glass() {
    Waveform w(0.75f, false, 31);
    // Inharmonic partials, staggered: shards ringing one after another.
    const std::array<float, 7> partials{2637.0f, 3520.0f, 4186.0f, 5274.0f, 6272.0f, 3136.0f, 4699.0f};
    for (size_t i = 0; i < partials.size(); ++i) {
        // Squaring i makes the gaps widen: the starts are 0, 0.01, 0.04, 0.09, 0.16, 0.25 and
        // 0.36. Each later shard also rings 0.04 shorter, so the last ends at 0.72 of 0.75. An
        // eighth partial would start at 0.49 and run to 0.81, so it would need a longer waveform.
        float start = 0.02f * static_cast<float>(i * i) / 2.0f;
        w.Add(Tone{.from = partials[i], .to = partials[i] * 0.98f, .start = start,
                   .duration = 0.6f - 0.04f * static_cast<float>(i), .gain = 0.25f, .attack = 0.001f,
                   .curve = 3.0f});
    }
    w.Add(Noise{.duration = 0.15f, .gain = 1.2f, .curve = 3.0f, .cutoffFrom = 9000.0f, .cutoffTo = 9000.0f,
                .highpass = 3000.0f});
    return w.ToClip("glass", 0.75f);
}

AudioClip Confetti() {
    Waveform w(0.34f, false, 37);
    w.Add(Tone{.from = 700.0f, .to = 220.0f, .duration = 0.06f, .gain = 0.8f, .attack = 0.001f, .curve = 1.5f});
    const std::array<int, 5> sparkles{96, 100, 103, 98, 101};
    for (size_t i = 0; i < sparkles.size(); ++i) {
        w.Add(Tone{.wave = Wave::Triangle, .from = Note(sparkles[i]), .to = Note(sparkles[i]),
                   .start = 0.05f + 0.045f * static_cast<float>(i), .duration = 0.08f, .gain = 0.25f,
                   .curve = 2.0f});
    }
    return w.ToClip("confetti", 0.7f);
}

AudioClip Merge() {
    Waveform w(0.62f, false, 41);
    // Three tones in the ratio 2 to 3 to 4, each rising to four times its starting pitch, so the
    // chord keeps its shape while it climbs two octaves.
    w.Add(Tone{.from = 220.0f, .to = 880.0f, .duration = 0.6f, .gain = 0.5f, .attack = 0.05f, .curve = 0.7f});
    w.Add(Tone{.from = 330.0f, .to = 1320.0f, .duration = 0.6f, .gain = 0.25f, .attack = 0.05f, .curve = 0.7f});
    w.Add(Tone{.wave = Wave::Triangle, .from = 440.0f, .to = 1760.0f, .duration = 0.6f, .gain = 0.15f,
               .attack = 0.05f, .vibratoHz = 6.0f, .vibratoSemitones = 0.2f});
    Shimmer(w, 0.0f, 0.6f, 0.4f);
    return w.ToClip("merge", kEffectPeak);
}

void Bell(Waveform& w, float pitch, float start, float duration, float gain) {
    // Bell partial ratios: the 2.76 and 5.4 overtones make it ring, not beep.
    w.Add(Tone{.from = pitch, .to = pitch, .start = start, .duration = duration, .gain = gain, .attack = 0.001f,
               .curve = 3.0f});
    // Higher partials are quieter and shorter, down to a quarter of the duration, so the strike is
    // bright and the tail is nearly the plain pitch. For the 880 Hz bell they lie at 1760, about
    // 2429 and 4752 Hz.
    w.Add(Tone{.from = pitch * 2.0f, .to = pitch * 2.0f, .start = start, .duration = duration * 0.8f,
               .gain = gain * 0.4f, .attack = 0.001f, .curve = 3.0f});
    w.Add(Tone{.from = pitch * 2.76f, .to = pitch * 2.76f, .start = start, .duration = duration * 0.5f,
               .gain = gain * 0.35f, .attack = 0.001f, .curve = 3.0f});
    w.Add(Tone{.from = pitch * 5.4f, .to = pitch * 5.4f, .start = start, .duration = duration * 0.25f,
               .gain = gain * 0.2f, .attack = 0.001f, .curve = 3.0f});
}

AudioClip Key() {
    Waveform w(0.7f);
    Bell(w, 1568.0f, 0.0f, 0.5f, 0.5f);
    Bell(w, 2349.0f, 0.08f, 0.6f, 0.4f);
    return w.ToClip("key", 0.7f);
}

AudioClip BellRing() {
    Waveform w(1.5f);
    Bell(w, 880.0f, 0.0f, 1.5f, 0.6f);
    return w.ToClip("bell", 0.7f);
}

AudioClip Boom() {
    Waveform w(1.2f, false, 43);
    w.Add(Noise{.duration = 1.2f, .gain = 2.0f, .attack = 0.003f, .curve = 2.5f, .cutoffFrom = 3000.0f,
                .cutoffTo = 150.0f});
    Thud(w, 90.0f, 30.0f, 0.0f, 0.8f, 0.9f);
    w.Add(Noise{.start = 0.02f, .duration = 0.4f, .gain = 0.5f, .curve = 3.0f, .cutoffFrom = 6000.0f,
                .cutoffTo = 1500.0f, .highpass = 1000.0f});
    return w.ToClip("boom", 0.95f);
}

AudioClip OpenBox() {
    Waveform w(0.6f, false, 47);
    w.Add(Noise{.duration = 0.04f, .gain = 1.0f, .curve = 2.0f, .cutoffFrom = 3000.0f, .cutoffTo = 3000.0f,
                .highpass = 300.0f});
    const std::array<int, 4> notes{79, 83, 86, 91};
    for (size_t i = 0; i < notes.size(); ++i) Chime(w, notes[i], 0.04f + 0.06f * static_cast<float>(i), 0.25f, 0.35f);
    Shimmer(w, 0.05f, 0.5f, 0.35f);
    return w.ToClip("open_box", kEffectPeak);
}

AudioClip Bubble() {
    Waveform w(0.09f);
    w.Add(Tone{.from = 300.0f, .to = 1000.0f, .duration = 0.08f, .gain = 0.8f, .attack = 0.003f, .curve = 0.5f});
    return w.ToClip("bubble", 0.6f);
}

AudioClip Wee() {
    Waveform w(0.72f);
    w.Add(Tone{.from = 500.0f, .to = 1100.0f, .duration = 0.7f, .gain = 0.6f, .attack = 0.05f, .curve = 0.3f,
               .vibratoHz = 6.0f, .vibratoSemitones = 0.4f});
    w.Add(Tone{.wave = Wave::Triangle, .from = 1000.0f, .to = 2200.0f, .duration = 0.7f, .gain = 0.2f,
               .attack = 0.05f, .curve = 0.3f, .vibratoHz = 6.0f, .vibratoSemitones = 0.4f});
    return w.ToClip("wee", 0.7f);
}

AudioClip CharLose() {
    Waveform w(1.4f);
    struct Slide {
        int from, to;
        float start, duration;
    };
    // "Wah, wah, wahhh": each step lower, the last one long and wobbling.
    for (const Slide& s : {Slide{62, 61, 0.0f, 0.3f}, Slide{61, 60, 0.32f, 0.3f}, Slide{60, 55, 0.64f, 0.72f}}) {
        // Tells the long slide by its length, so a short slide stretched beyond 0.5 would wobble
        // as well. Only the triangle gets the vibrato; the faint square that doubles it has none.
        bool last = s.duration > 0.5f;
        w.Add(Tone{.wave = Wave::Triangle, .from = Note(s.from), .to = Note(s.to), .start = s.start,
                   .duration = s.duration, .gain = 0.6f, .attack = 0.02f, .curve = 0.6f,
                   .vibratoHz = last ? 5.0f : 0.0f, .vibratoSemitones = last ? 0.4f : 0.0f});
        w.Add(Tone{.wave = Wave::Square, .from = Note(s.from), .to = Note(s.to), .start = s.start,
                   .duration = s.duration, .gain = 0.08f, .attack = 0.02f, .curve = 0.6f, .duty = 0.25f});
    }
    return w.ToClip("char_lose", kEffectPeak);
}

AudioClip Unlock() {
    Waveform w(0.65f, false, 53);
    const std::array<int, 5> notes{84, 88, 91, 96, 100};
    // Starts are 0.05 apart and notes last 0.3, so from 0.2 on, for a moment, all five sound
    // together as a chord.
    for (size_t i = 0; i < notes.size(); ++i) Chime(w, notes[i], 0.05f * static_cast<float>(i), 0.3f, 0.3f);
    Shimmer(w, 0.0f, 0.6f, 0.4f);
    return w.ToClip("unlock", kEffectPeak);
}

AudioClip Select() {
    Waveform w(0.19f);
    w.Add(Tone{.wave = Wave::Triangle, .from = Note(84), .to = Note(84), .duration = 0.06f, .gain = 0.5f,
               .curve = 0.5f});
    w.Add(Tone{.wave = Wave::Triangle, .from = Note(91), .to = Note(91), .start = 0.06f, .duration = 0.12f,
               .gain = 0.5f, .curve = 1.5f});
    return w.ToClip("select", 0.6f);
}

AudioClip Reward() {
    Waveform w(0.75f, false, 59);
    Chime(w, 79, 0.0f, 0.1f, 0.5f);
    Chime(w, 84, 0.1f, 0.1f, 0.5f);
    // The chord lands when the second lead-in note ends, at 0.2, and keeps that note, 84, as its
    // top.
    for (int note : {76, 79, 84}) Chime(w, note, 0.2f, 0.5f, 0.35f);
    Shimmer(w, 0.2f, 0.5f, 0.35f);
    return w.ToClip("reward", kEffectPeak);
}

AudioClip Clang() {
    Waveform w(0.62f, false, 61);
    const std::array<float, 4> partials{310.0f, 780.0f, 1150.0f, 1630.0f};
    const std::array<float, 4> gains{0.5f, 0.35f, 0.25f, 0.15f};
    // partials and gains are paired by index, so they need the same length. The upper partials are
    // not whole multiples of the lowest (780 / 310 is about 2.5), which makes the ring sound like
    // metal.
    for (size_t i = 0; i < partials.size(); ++i)
        w.Add(Tone{.from = partials[i], .to = partials[i], .duration = 0.6f, .gain = gains[i], .attack = 0.001f,
                   .curve = 3.0f});
    Thud(w, 120.0f, 50.0f, 0.0f, 0.15f, 0.6f);
    w.Add(Noise{.duration = 0.03f, .gain = 0.8f, .cutoffFrom = 5000.0f, .cutoffTo = 5000.0f});
    return w.ToClip("clang", 0.85f);
}

AudioClip Footstep() {
    Waveform w(0.06f, false, 67);
    w.Add(Noise{.duration = 0.05f, .gain = 1.5f, .curve = 3.0f, .cutoffFrom = 1200.0f, .cutoffTo = 300.0f});
    Thud(w, 90.0f, 60.0f, 0.0f, 0.04f, 0.4f);
    return w.ToClip("footstep", 0.5f);
}

AudioClip Beep(const char* name, int midi) {
    Waveform w(0.13f);
    // The 0.01 release fades the end, since a square wave cut off at full level would click. The
    // notes registered are 81 and 93, 880 and 1760 Hz, an octave apart.
    w.Add(Tone{.wave = Wave::Square, .from = Note(midi), .to = Note(midi), .duration = 0.12f, .gain = 0.4f,
               .release = 0.01f, .curve = 0.0f});
    return w.ToClip(name, 0.5f);
}

AudioClip FallDown() {
    Waveform w(0.62f);
    w.Add(Tone{.wave = Wave::Triangle, .from = 900.0f, .to = 180.0f, .duration = 0.6f, .gain = 0.6f, .curve = 0.5f});
    w.Add(Tone{.wave = Wave::Square, .from = 900.0f, .to = 180.0f, .duration = 0.6f, .gain = 0.08f, .curve = 0.5f,
               .duty = 0.25f});
    return w.ToClip("fall_down", 0.7f);
}

AudioClip Bounce() {
    Waveform w(0.36f);
    // At 12 wobbles a second the 0.35 second tone gets about four, which gives the springy sound.
    w.Add(Tone{.from = 140.0f, .to = 420.0f, .duration = 0.35f, .gain = 0.8f, .vibratoHz = 12.0f,
               .vibratoSemitones = 1.0f});
    return w.ToClip("bounce", 0.7f);
}

// Four bars at 120 beats a minute in C major (C, G, A minor, F): a bouncing
// bass in eighths, off-beat chord stabs, a kick and hats, and a lead on top.
// Every note is written into a looping waveform, so whatever rings past the
// last bar sounds at the start of the first and the loop has no seam.
AudioClip MusicLoop() {
    constexpr float kBeat = 0.5f;
    constexpr float kEighth = kBeat / 2.0f;
    constexpr int kBars = 4;
    // 4 bars * 4 beats * 0.5 = 8 seconds exactly. A longer or shorter waveform would make the beat
    // stumble where the loop wraps.
    Waveform w(kBars * 4 * kBeat, true, 71);

    const std::array<int, kBars> roots{36, 43, 45, 41};
    // The chords are voiced close together: from C to G the notes move by 1, 2 and 0 semitones
    // instead of leaping with the bass roots.
    const std::array<std::array<int, 3>, kBars> chords{{{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}}};
    // Lead: per bar eight eighth notes; 0 holds the previous note on.
    const std::array<std::array<int, 8>, kBars> lead{{{76, 79, 84, 79, 76, 0, 81, 79},
                                                      {74, 79, 83, 79, 74, 0, 81, 83},
                                                      {84, 83, 81, 76, 81, 83, 84, 88},
                                                      {86, 84, 81, 77, 79, 0, 83, 0}}};
    // Semitones above the bar's root, one per eighth: 12 is the octave and 7 the fifth. In the
    // second bar, step 4 gives 43 + 7 = 50, a D at about 147 Hz.
    const std::array<int, 8> bassSteps{0, 0, 12, 0, 7, 0, 12, 7};

    for (int bar = 0; bar < kBars; ++bar) {
        float barStart = static_cast<float>(bar) * 4.0f * kBeat;
        for (int step = 0; step < 8; ++step) {
            float at = barStart + static_cast<float>(step) * kEighth;
            float bass = Note(roots[static_cast<size_t>(bar)] + bassSteps[static_cast<size_t>(step)]);
            w.Add(Tone{.wave = Wave::Triangle, .from = bass, .to = bass, .start = at, .duration = kEighth * 0.9f,
                       .gain = 0.5f, .attack = 0.004f, .release = 0.02f, .curve = 0.8f});
            // Hats on the off-beats.
            if (step % 2 == 1)
                w.Add(Noise{.start = at, .duration = 0.04f, .gain = 0.35f, .curve = 3.0f, .cutoffFrom = 12000.0f,
                            .cutoffTo = 12000.0f, .highpass = 7000.0f});
        }
        for (int beat = 0; beat < 4; ++beat) {
            float at = barStart + static_cast<float>(beat) * kBeat;
            // Counting from 0, beats 0 and 2 get the kick; beats 1 and 3 get a noise hit together
            // with the bar's chord.
            if (beat % 2 == 0) {
                Thud(w, 110.0f, 45.0f, at, 0.16f, 0.7f);
            } else {
                w.Add(Noise{.start = at, .duration = 0.12f, .gain = 0.5f, .curve = 2.5f, .cutoffFrom = 4000.0f,
                            .cutoffTo = 2500.0f, .highpass = 1000.0f});
                for (int note : chords[static_cast<size_t>(bar)])
                    w.Add(Tone{.wave = Wave::Square, .from = Note(note), .to = Note(note), .start = at,
                               .duration = kEighth * 0.8f, .gain = 0.05f, .release = 0.02f, .curve = 1.0f,
                               .duty = 0.5f});
            }
        }
        const auto& line = lead[static_cast<size_t>(bar)];
        for (int step = 0; step < 8; ++step) {
            int note = line[static_cast<size_t>(step)];
            // Already covered by the note before it, whose length counted this step. A 0 in a
            // bar's first step would be a rest, because the count does not reach across bars.
            if (note == 0) continue;
            // Counts the zeros that follow, stopping at the bar's end. In the first bar the 76 at
            // step 4 has one after it, so length becomes 2 and the note lasts 2 * 0.25 * 0.92 =
            // 0.46 seconds.
            int length = 1;
            while (step + length < 8 && line[static_cast<size_t>(step + length)] == 0) ++length;
            float at = barStart + static_cast<float>(step) * kEighth;
            float duration = static_cast<float>(length) * kEighth * 0.92f;
            w.Add(Tone{.wave = Wave::Square, .from = Note(note), .to = Note(note), .start = at, .duration = duration,
                       .gain = 0.12f, .attack = 0.006f, .release = 0.03f, .curve = 0.6f, .duty = 0.25f,
                       .vibratoHz = 5.5f, .vibratoSemitones = 0.08f});
            w.Add(Tone{.wave = Wave::Triangle, .from = Note(note), .to = Note(note), .start = at,
                       .duration = duration, .gain = 0.25f, .attack = 0.006f, .release = 0.03f, .curve = 0.6f});
        }
    }
    return w.ToClip(std::string(GameSounds::kMusicLoop), 0.75f);
}

// A clip of `name` made by `make` when it is first played.
template <typename Make>
void Later(rt::Synth& synth, const char* name, Make make) {
    // The stored function owns a copy of make, so it can run after Register has returned. The
    // lambda returns by value, so if samples() gives a reference into the temporary clip, the
    // contents are copied out before the clip is destroyed.
    synth.Add(name, [make] { return make().samples(); });
}

}  // namespace

// The keys repeat the names written inside the clip functions. Later does not compare the two, so
// a rename has to be made in both places.
void GameSounds::Register(rt::Synth& synth) {
    Later(synth, "click", Click);
    Later(synth, "coin", Coin);
    Later(synth, "coin_shower", CoinShower);
    Later(synth, "jump", Jump);
    Later(synth, "upgrade", Upgrade);
    Later(synth, "whoosh", [] { return Whoosh("whoosh", 0.35f); });
    Later(synth, "whoosh_long", [] { return Whoosh("whoosh_long", 0.8f); });
    Later(synth, "cheer", Cheer);
    Later(synth, "win", Win);
    Later(synth, "lose", Lose);
    Later(synth, "fly_away", FlyAway);
    Later(synth, "stomp", Stomp);
    Later(synth, "yeehaw", Yeehaw);
    Later(synth, "speed_boost", SpeedBoost);
    Later(synth, "break", Break);
    Later(synth, "pop", Pop);
    Later(synth, "collect", Collect);
    Later(synth, "thunder", Thunder);
    Later(synth, "punch", Punch);
    Later(synth, "glass", Glass);
    Later(synth, "confetti", Confetti);
    Later(synth, "merge", Merge);
    Later(synth, "key", Key);
    Later(synth, "bell", BellRing);
    Later(synth, "boom", Boom);
    Later(synth, "open_box", OpenBox);
    Later(synth, "bubble", Bubble);
    Later(synth, "wee", Wee);
    Later(synth, "char_lose", CharLose);
    Later(synth, "unlock", Unlock);
    Later(synth, "select", Select);
    Later(synth, "reward", Reward);
    Later(synth, "clang", Clang);
    Later(synth, "footstep", Footstep);
    Later(synth, "beep", [] { return Beep("beep", 81); });
    Later(synth, "beep_high", [] { return Beep("beep_high", 93); });
    Later(synth, "fall_down", FallDown);
    Later(synth, "bounce", Bounce);
    // data() hands over a bare pointer without a length, so the characters of kMusicLoop must end
    // with a null.
    Later(synth, GameSounds::kMusicLoop.data(), MusicLoop);
}
