#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

using rt::Random;

namespace {

// The first draws of one seed, as every build must make them: another
// standard library (the web build has one) must not change what a seed plays.
TEST(RandomTest, ASeedDrawsTheSameNumbersOnEveryBuild) {
    Random::Seed(42);
    std::array<int, 6> dice{};
    for (int& die : dice) die = Random::Range(1, 7);
    std::array<float, 3> unit{};
    for (float& value : unit) value = Random::Value();
    const int wide = Random::Range(-1'000'000, 1'000'000);
    const float spread = Random::Range(-3.0f, 5.0f);

    EXPECT_EQ(dice, (std::array<int, 6>{5, 4, 5, 1, 6, 1}));
    EXPECT_EQ(unit, (std::array<float, 3>{0.574570358f, 0.372887731f, 0.273874134f}));
    EXPECT_EQ(wide, -219459);
    EXPECT_EQ(spread, -2.9009378f);

#ifdef __GLIBCXX__
    // The desktop library's own distributions draw the same, so seeds kept
    // from before still play as they did.
    std::mt19937_64 engine(42);
    for (int die : dice) EXPECT_EQ(die, std::uniform_int_distribution<int>(1, 6)(engine));
    for (float value : unit)
        EXPECT_EQ(value, std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(engine));
    EXPECT_EQ(wide, std::uniform_int_distribution<int>(-1'000'000, 999'999)(engine));
    EXPECT_EQ(spread, std::uniform_real_distribution<float>(-3.0f, std::nextafter(5.0f, 6.0f))(engine));
#endif
}

TEST(RandomTest, RangesKeepTheirEnds) {
    Random::Seed(5);
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{0, 1}, Case{-3, 2}, Case{10, 13}, Case{-2'147'483'647, 2'147'483'647}}) {
        for (int i = 0; i < 2000; ++i) {
            const int drawn = Random::Range(c.min, c.max);
            EXPECT_GE(drawn, c.min);
            EXPECT_LT(drawn, c.max);
        }
    }
    EXPECT_EQ(Random::Range(4, 4), 4);  // an empty range gives its start
    EXPECT_EQ(Random::Range(4, 1), 4);
    for (int i = 0; i < 2000; ++i) {
        const float drawn = Random::Range(2.0f, -1.0f);  // either order
        EXPECT_GE(drawn, -1.0f);
        EXPECT_LE(drawn, 2.0f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
