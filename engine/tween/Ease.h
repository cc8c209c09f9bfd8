#pragma once

namespace rt {

// The easing curves of tweens. Every curve maps 0 to 0 and 1 to 1 exactly;
// Back and Elastic overshoot in between. The Flash family moves in equal
// steps that flash back and forth before settling on the end value: the
// parameter is the number of flashes (1, the default, is a single plain
// ramp), InFlash accelerates each step, OutFlash slows each step down.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

// The ease every tween starts with unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress at `t` in [0, 1]. `param` tunes the curves that take
// one: the overshoot of Back (0 = 1.70158), the number of flashes of the
// Flash family (0 = 1); the others ignore it.
float EaseValue(Ease ease, float t, float param = 0.0f);

}  // namespace rt
