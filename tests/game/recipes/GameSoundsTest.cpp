/*
 * Registers the game's sounds with a synth and checks the samples it makes: names, length,
 * loudness, quiet ends, the music's seam and repeatability. Sounds keeps one synth for all tests,
 * whose clips stay made once someone has asked for their samples. Tests that need untouched clips,
 * or a second set to compare, take a new synth from GameSynth.
 */
#include "engine/audio/Synth.h"
#include "game/recipes/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

rt::Synth GameSynth() {
    rt::Synth synth;
    GameSounds::Register(synth);
    return synth;
}

const rt::Synth& Sounds() {
    static const rt::Synth synth = GameSynth();
    return synth;
}

// Samples are widened to int before abs, so that -32768 becomes 32768, which 16 bits cannot hold.
int Peak(const rt::AudioClip& clip) {
    int peak = 0;
    for (std::int16_t s : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Root of the mean square: samples 300 and -400 give sqrt(250000 / 2), about 354. The clip must
// have samples, since the sum is divided by their count.
double Rms(const rt::AudioClip& clip) {
    double sum = 0.0;
    for (std::int16_t s : clip.samples()) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(clip.samples().size()));
}

TEST(GameSounds, MakesEveryNamedSound) {
    for (const char* name : {"click", "coin", "coin_shower", "jump", "upgrade", "whoosh", "whoosh_long", "cheer",
                             "win", "lose", "fly_away", "stomp", "yeehaw", "speed_boost", "break", "pop", "collect",
                             "thunder", "punch", "glass", "confetti", "merge", "key", "bell", "boom", "open_box",
                             "bubble", "wee", "char_lose", "unlock", "select", "reward", "clang", "footstep", "beep",
                             "beep_high", "fall_down", "bounce", "music_loop"})
        EXPECT_NE(Sounds().Find(name), nullptr) << name;
    EXPECT_EQ(Sounds().Find("no such sound"), nullptr);
}

TEST(GameSounds, MakesEachSoundOnlyWhenItIsFirstAskedFor) {
    const rt::Synth fresh = GameSynth();
    // Listing the clips and reading their names must not make them.
    for (const rt::AudioClip& clip : fresh.clips()) EXPECT_FALSE(clip.made()) << clip.name();
    const rt::AudioClip* coin = fresh.Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_GT(coin->length(), 0.03f);
    EXPECT_EQ(coin->samples(), Sounds().Find("coin")->samples()) << "made later, it sounds the same";
    // Both sides are booleans: made has to be true for coin and false for every other clip.
    for (const rt::AudioClip& clip : fresh.clips()) EXPECT_EQ(clip.made(), &clip == coin) << clip.name();
}

TEST(GameSounds, EveryClipIsAudibleAndNamedOnce) {
    for (const rt::AudioClip& clip : Sounds().clips()) {
        SCOPED_TRACE(clip.name());
        EXPECT_GT(clip.length(), 0.03f);
        EXPECT_LT(clip.length(), 10.0f);
        // That is 13106.8, so the loudest sample must reach at least 13107.
        EXPECT_GT(Peak(clip), 32767 * 0.4);
        EXPECT_GT(Rms(clip), 500.0);
        // Find returns one clip per name, so with two clips of the same name one of them would
        // fail this comparison of addresses.
        EXPECT_EQ(Sounds().Find(clip.name()), &clip);
    }
}

TEST(GameSounds, EffectsStartAndEndAtRest) {
    // A clip that starts or stops away from zero clicks.
    for (const rt::AudioClip& clip : Sounds().clips()) {
        // The music runs from its end straight into its start, so it need not rest at zero; the
        // next test checks that seam.
        if (clip.name() == GameSounds::kMusicLoop) continue;
        SCOPED_TRACE(clip.name());
        EXPECT_LE(std::abs(clip.samples().front()), 100);
        EXPECT_LE(std::abs(clip.samples().back()), 100);
    }
}

TEST(GameSounds, MusicLoopJoinsItsStartWithoutAClick) {
    const rt::AudioClip* music = Sounds().Find(GameSounds::kMusicLoop);
    ASSERT_NE(music, nullptr);
    const auto& s = music->samples();
    ASSERT_GT(s.size(), 4u);
    // Whole bars: a few seconds long, so the loop is not a stutter.
    EXPECT_GE(music->length(), 4.0f);
    // The step across the seam is as small as the steps just before and after it.
    auto step = [](std::int16_t a, std::int16_t b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)); };
    int seam = step(s.back(), s.front());
    int around = std::max(step(s[s.size() - 2], s.back()), step(s[0], s[1]));
    // With neighbouring steps of 50 and 80 the seam may be up to 2 * 80 + 200 = 360. The fixed 200
    // leaves room where the music is nearly still.
    EXPECT_LE(seam, 2 * around + 200) << "end " << s.back() << " start " << s.front();
}

TEST(GameSounds, SameSoundsEveryStart) {
    const rt::Synth again = GameSynth();
    // Fatal on a mismatch, because the loop pairs the clips by position.
    ASSERT_EQ(again.clips().size(), Sounds().clips().size());
    for (size_t i = 0; i < again.clips().size(); ++i)
        EXPECT_EQ(again.clips()[i].samples(), Sounds().clips()[i].samples()) << again.clips()[i].name();
}

}  // namespace
