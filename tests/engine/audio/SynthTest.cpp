/*
 * Checks that a synth runs a named recipe on first use, keeps the result, and leaves its clips at
 * fixed addresses as more are added.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The recipe holds a copy of the pointer made, so the counter must outlive any clip that may still
// run it.
rt::AudioClip::Maker Samples(std::int16_t value, int count = 4, int* made = nullptr) {
    return [=] {
        if (made) ++*made;
        return std::vector<std::int16_t>(static_cast<std::size_t>(count), value);
    };
}

TEST(Synth, MakesAClipOnlyWhenItIsFirstAskedFor) {
    int made = 0;
    rt::Synth synth;
    synth.Add("tone", Samples(7, 4, &made));
    const rt::AudioClip* tone = synth.Find("tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_FALSE(tone->made());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(tone->samples(), std::vector<std::int16_t>(4, 7));
    tone->samples();
    EXPECT_EQ(made, 1) << "made once, then kept";
    EXPECT_EQ(synth.Find("no such sound"), nullptr);
}

TEST(Synth, ANameAddedAgainKeepsItsFirstRecipeAndClipsStayPut) {
    rt::Synth synth;
    synth.Add("tone", Samples(1));
    const rt::AudioClip* tone = synth.Find("tone");
    synth.Add("tone", Samples(2));
    // A hundred more entries make the storage grow; the count of 101 below shows that the second
    // tone added none.
    for (int i = 0; i < 100; ++i) synth.Add("other" + std::to_string(i), Samples(3));
    EXPECT_EQ(synth.Find("tone"), tone) << "a clip the game holds stays where it is";
    EXPECT_EQ(tone->samples().front(), 1);
    EXPECT_EQ(synth.clips().size(), 101u);
}

}  // namespace
