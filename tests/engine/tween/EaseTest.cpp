/*
 * Checks the easing curves as pure functions of progress from 0 to 1. One test sweeps the listed
 * curves for exact ends and finite values, the other compares chosen points with values worked out
 * by hand.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using rt::Ease;

// Kept by hand, so a new curve is not checked until it is added here.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce, Ease::Flash,    Ease::InFlash,      Ease::OutFlash,   Ease::InOutFlash,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Exact equality is intended: a tween that ends has to land on its target, not a rounding
        // error away.
        EXPECT_EQ(rt::EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(rt::EaseValue(ease, 1.0f), 1.0f);
        // Near the ends the curves are continuous (no jump to the exact value).
        EXPECT_NEAR(rt::EaseValue(ease, 1e-5f), 0.0f, 0.01f);
        EXPECT_NEAR(rt::EaseValue(ease, 1.0f - 1e-5f), 1.0f, 0.01f);
        for (int i = 0; i <= 100; ++i) EXPECT_TRUE(std::isfinite(rt::EaseValue(ease, i / 100.0f)));
    }
}

TEST(Ease, CurvesHaveTheirShapeInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutQuart at 0.5 is 1 - 0.5^4 = 0.9375. InSine uses a quarter of pi, 0.785398, and gives
    // about 0.293. OutBounce first touches 1 at t = 1 / 2.75.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},    {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},   {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f}, {Ease::InSine, 0.5f, 1.0f - std::cos(0.785398f)},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        // Flash with two flashes: up, back to half, up again.
        {Ease::Flash, 1.0f / 3.0f, 1.0f}, {Ease::Flash, 2.0f / 3.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Flash takes its number of flashes from this parameter; the other curves here get 0.
        const float param = c.ease == Ease::Flash ? 2.0f : 0.0f;
        EXPECT_NEAR(rt::EaseValue(c.ease, c.t, param), c.expected, 1e-4f);
    }
    EXPECT_LT(rt::EaseValue(Ease::InBack, 0.2f), 0.0f);     // pulls back first
    EXPECT_GT(rt::EaseValue(Ease::OutBack, 0.8f), 1.0f);    // overshoots
    EXPECT_GT(rt::EaseValue(Ease::OutElastic, 0.2f), 1.0f);
}

}  // namespace
