/*
 * Turns linear progress into eased progress with plain arithmetic and no stored state. EaseValue
 * settles both end points first, then switches to one formula per curve, so the helpers mostly see
 * t strictly between 0 and 1. Where a family has one basic form, the others are derived from it: 1
 * - f(1 - t) turns an In curve into its Out curve or back, and InOut joins two half-size copies at
 * the middle.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The InBack curve dips to about -0.1 with this value.
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas that each meet 1 where they join. With d = 2.75 the first ends at t = 1/2.75,
// where n * t * t is exactly 1; the next is centred on 1.5/2.75 and bottoms out at 0.75. Changing
// n or d alone would open gaps between the arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The second half is the first turned about the point (0.5, 0.5): t = 0.75 gives 1 - 0.5 *
// in(0.5).
float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

float InPower(float t, int power) {
    float r = 1.0f;
    for (int i = 0; i < power; ++i) r *= t;
    return r;
}

float OutPower(float t, int power) { return 1.0f - InPower(1.0f - t, power); }

float InOutPower(float t, int power) {
    return t < 0.5f ? 0.5f * InPower(2.0f * t, power) : 1.0f - 0.5f * InPower(2.0f - 2.0f * t, power);
}

// The power alone would give 2^-10, about 0.001, at t = 0, so zero is answered separately.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
// The max keeps a rounding error at t near 1 from handing sqrt a negative number.
float InCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }

float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float period = 0.3f;
    // A quarter period makes the sine -1 at t = 1, so the curve arrives at exactly 1 there.
    constexpr float shift = period / 4.0f;
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - shift) * 2.0f * kPi / period);
}

// Negative while t is below s / (s + 1), which is about 0.63 for the default overshoot.
float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }

float InOutBack(float t, float s) {
    // Each half is drawn at half height, which would halve the dip; with the default s the factor
    // keeps it at about 0.1.
    s *= 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((s + 1.0f) * u - s);
    }
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

// 2n - 1 equal steps: n rises to the end value and, between them, n - 1
// falls whose depth shrinks (the k-th fall ends at k/n), each step shaped
// by `shape`.
float FlashSteps(float t, float flashes, float (*shape)(float)) {
    const int n = flashes >= 1.0f ? static_cast<int>(std::lround(flashes)) : 1;
    const int steps = 2 * n - 1;
    const float scaled = t * static_cast<float>(steps);
    // Rounding can bring scaled up to steps itself; the cap keeps that in the last rise, with
    // local progress 1.
    const int step = std::min(static_cast<int>(scaled), steps - 1);
    const float local = shape(scaled - static_cast<float>(step));
    // For n = 2 there are three steps with depths 0, 1/2 and 1/2: up from 0 to 1, down to 1/2, up
    // to 1.
    const float depth = static_cast<float>((step + 1) / 2) / static_cast<float>(n);
    if (step % 2 == 0) return depth + (1.0f - depth) * local;  // a rise from the last fall's depth
    return 1.0f - (1.0f - depth) * local;                       // a fall to its depth
}

float Identity(float t) { return t; }
float Quad(float t) { return t * t; }
float OutQuad(float t) { return t * (2.0f - t); }
float InOutQuad(float t) { return InOutPower(t, 2); }

}  // namespace

float EaseValue(Ease ease, float t, float param) {
    // The end points are exact whatever the curve's arithmetic does there.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Zero stands for the default, so a Back curve with no overshoot cannot be asked for this way.
    const float back = param != 0.0f ? param : kBackOvershoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return 1.0f - InExpo(1.0f - t);
        case Ease::InOutExpo: return InOut(t, InExpo);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return 1.0f - InCirc(1.0f - t);
        case Ease::InOutCirc: return InOut(t, InCirc);
        case Ease::InBack: return InBack(t, back);
        case Ease::OutBack: return 1.0f - InBack(1.0f - t, back);
        case Ease::InOutBack: return InOutBack(t, back);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return 1.0f - InElastic(1.0f - t);
        case Ease::InOutElastic: return InOut(t, InElastic);
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
        // The Flash family gets the raw param, not back: its own zero means a single ramp.
        case Ease::Flash: return FlashSteps(t, param, Identity);
        case Ease::InFlash: return FlashSteps(t, param, Quad);
        case Ease::OutFlash: return FlashSteps(t, param, OutQuad);
        case Ease::InOutFlash: return FlashSteps(t, param, InOutQuad);
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

}  // namespace rt
