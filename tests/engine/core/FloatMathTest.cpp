// The program's own float trigonometry (engine/core/FloatMath.cpp), which
// takes the C library's place: as near the true value as the library's, and
// with the library's answers at zeros, infinities and outside the domain.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

namespace {

// Floats between a and b (0: the same float).
std::int64_t UlpsApart(float a, float b) {
    // Turns the bits into a number that rises by one from each float to the next, across zero too.
    // Negative floats count down from zero by their magnitude bits: the smallest ones on either
    // side give -1 and 1, two apart. Both zeros give 0, so this distance cannot tell -0 from 0.
    const auto key = [](float f) {
        std::int32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return bits < 0 ? -static_cast<std::int64_t>(bits & 0x7fffffff) : static_cast<std::int64_t>(bits);
    };
    // The keys are 64 bits wide because the distance between a large negative and a large positive
    // float does not fit in 32.
    return std::llabs(key(a) - key(b));
}

// Read through a volatile, so that the compiler cannot fold a call on a
// constant with a library of its own.
float Opaque(float x) {
    volatile float v = x;
    return v;
}

// One function under test, its reference in double precision, and the range to sweep, both ends
// included.
struct Unary {
    const char* name;
    float (*ours)(float);
    double (*truth)(double);
    float from, to;
};

// The double result rounded to float stands for the truth, and one float of difference is allowed.
// The range for tan stops at 1.5, short of the pole near 1.5708.
TEST(FloatMath, EachFunctionIsWithinAFloatsLastBitOfTheTruth) {
    const Unary functions[] = {
        {"sin", [](float x) { return std::sin(x); }, [](double x) { return std::sin(x); }, -2000.0f, 2000.0f},
        {"cos", [](float x) { return std::cos(x); }, [](double x) { return std::cos(x); }, -2000.0f, 2000.0f},
        {"tan", [](float x) { return std::tan(x); }, [](double x) { return std::tan(x); }, -1.5f, 1.5f},
        {"atan", [](float x) { return std::atan(x); }, [](double x) { return std::atan(x); }, -50.0f, 50.0f},
        {"asin", [](float x) { return std::asin(x); }, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
        {"acos", [](float x) { return std::acos(x); }, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
    };
    constexpr int kSteps = 200000;
    for (const Unary& f : functions) {
        std::int64_t worst = 0;
        float worstAt = 0.0f;
        for (int i = 0; i <= kSteps; ++i) {
            // Step 0 gives one end and step 200000 the other; for sin and cos the points lie about
            // 0.02 apart.
            const float x = Opaque(f.from + (f.to - f.from) * static_cast<float>(i) / kSteps);
            const std::int64_t apart = UlpsApart(f.ours(x), static_cast<float>(f.truth(x)));
            // Only a larger error replaces the record, so the message names the first place where
            // the worst one occurs.
            if (apart > worst) worst = apart, worstAt = x;
        }
        EXPECT_LE(worst, 1) << f.name << " at " << worstAt;
    }
}

TEST(FloatMath, SinAndCosTogetherAreSinAndCosApart) {
    for (int i = -5000; i <= 5000; ++i) {
        const float x = Opaque(static_cast<float>(i) * 0.37f);
        float s, c;
        // The joint call has no tolerance: across -1850 to 1850 it must match the separate calls
        // exactly, so that code may use either form and get the same numbers.
        sincosf(x, &s, &c);
        ASSERT_EQ(UlpsApart(s, std::sin(x)), 0) << x;
        ASSERT_EQ(UlpsApart(c, std::cos(x)), 0) << x;
    }
}

TEST(FloatMath, EdgesAnswerAsTheLibraryDoes) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float pi = std::numbers::pi_v<float>;
    struct Case {
        const char* what;
        float got;
        float expected;
    };
    const Case cases[] = {
        {"sin(-0)", std::sin(Opaque(-0.0f)), -0.0f},
        {"tan(-0)", std::tan(Opaque(-0.0f)), -0.0f},
        {"atan(-0)", std::atan(Opaque(-0.0f)), -0.0f},
        {"atan(inf)", std::atan(Opaque(inf)), pi / 2},
        {"atan2(0, 0)", std::atan2(Opaque(0.0f), Opaque(0.0f)), 0.0f},
        {"atan2(-0, 0)", std::atan2(Opaque(-0.0f), Opaque(0.0f)), -0.0f},
        {"atan2(0, -0)", std::atan2(Opaque(0.0f), Opaque(-0.0f)), pi},
        {"atan2(-0, -0)", std::atan2(Opaque(-0.0f), Opaque(-0.0f)), -pi},
        {"atan2(1, 0)", std::atan2(Opaque(1.0f), Opaque(0.0f)), pi / 2},
        {"atan2(-1, -0)", std::atan2(Opaque(-1.0f), Opaque(-0.0f)), -pi / 2},
        {"atan2(inf, inf)", std::atan2(Opaque(inf), Opaque(inf)), pi / 4},
        {"atan2(inf, -inf)", std::atan2(Opaque(inf), Opaque(-inf)), 3 * pi / 4},
        {"atan2(1, inf)", std::atan2(Opaque(1.0f), Opaque(inf)), 0.0f},
        {"atan2(-1, -inf)", std::atan2(Opaque(-1.0f), Opaque(-inf)), -pi},
        {"atan2(-3, -4)", std::atan2(Opaque(-3.0f), Opaque(-4.0f)), static_cast<float>(std::atan2(-3.0, -4.0))},
        {"asin(1)", std::asin(Opaque(1.0f)), pi / 2},
        {"asin(-1)", std::asin(Opaque(-1.0f)), -pi / 2},
        {"acos(1)", std::acos(Opaque(1.0f)), 0.0f},
        {"acos(-1)", std::acos(Opaque(-1.0f)), pi},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UlpsApart(c.got, c.expected), 0) << c.what << " = " << c.got;
        // Needed beside the distance check, which takes both zeros as equal: a sin(-0) of +0 would
        // pass there and fail here.
        EXPECT_EQ(std::signbit(c.got), std::signbit(c.expected)) << c.what;
    }
    // These lie outside the domain or start from a NaN. They are tested with isnan because a NaN
    // has many bit patterns, so a distance between bits would mean nothing.
    for (float nan : {std::sin(Opaque(inf)), std::cos(Opaque(-inf)), std::tan(Opaque(inf)), std::asin(Opaque(1.5f)),
                      std::acos(Opaque(-1.01f)), std::atan2(Opaque(std::nanf("")), Opaque(1.0f))})
        EXPECT_TRUE(std::isnan(nan));
}

}  // namespace
