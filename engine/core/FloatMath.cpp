// The C library's float trigonometry, defined here for the whole program
// (the game, the engine and the physics library alike), so that a seed plays
// the same on every build.
//
// The desktop's C library and the web's compute sinf, cosf, atan2f and the
// rest each by its own recipe, and now and then they round the last bit
// differently. The game never notices one such bit, but a crowd of bodies
// pressing on each other carries it on from frame to frame until a member
// falls off the road in one build and not in the other. The recipes below
// use nothing but double-precision additions, multiplications and divisions,
// which every build rounds the same way (this file is compiled without
// fused multiply-adds, which would round once where the others round twice),
// and round to float once, at the end: the same bits everywhere, within
// half a float's last bit of the true value but for the rare case on a tie.
//
// Defining the functions in the program takes their place for the physics
// library too: statically linked (the web) its objects are resolved here
// first; dynamically linked (the desktop) the program's definitions come
// first for every library it loads.
// No <cmath> here: its declarations of these functions carry each library's
// own exception specification, which a definition would have to repeat.
// The compiler's built-ins serve instead.

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kQuarterPi = 0.78539816339744830962;
constexpr double kTwoOverPi = 0.63661977236758134308;
// π/2 in two parts: the first has 33 significant bits, so a quadrant count
// of up to 2^20 times it is exact.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
// Beyond this the two parts lose the remainder's bits; no angle of the game
// comes near it.
constexpr double kLargestReduced = 1048576.0 * kHalfPi;
// tan(π/8): above it, atan is taken about π/4 instead of about 0.
constexpr double kTanEighthPi = 0.41421356237309504880;

// sin and cos of |r| <= π/4 by their series, to about 1e-17.
double SinSeries(double r) {
    const double r2 = r * r;
    double sum = -1.0 / 1307674368000.0;  // 1/15!
    sum = sum * r2 + 1.0 / 6227020800.0;
    sum = sum * r2 - 1.0 / 39916800.0;
    sum = sum * r2 + 1.0 / 362880.0;
    sum = sum * r2 - 1.0 / 5040.0;
    sum = sum * r2 + 1.0 / 120.0;
    sum = sum * r2 - 1.0 / 6.0;
    return r + r * r2 * sum;
}

double CosSeries(double r) {
    const double r2 = r * r;
    double sum = 1.0 / 20922789888000.0;  // 1/16!
    sum = sum * r2 - 1.0 / 87178291200.0;
    sum = sum * r2 + 1.0 / 479001600.0;
    sum = sum * r2 - 1.0 / 3628800.0;
    sum = sum * r2 + 1.0 / 40320.0;
    sum = sum * r2 - 1.0 / 720.0;
    sum = sum * r2 + 1.0 / 24.0;
    sum = sum * r2 - 0.5;
    return 1.0 + r2 * sum;
}

// sin and cos of a finite float angle, in double.
void SinCos(float angle, double& sine, double& cosine) {
    const double x = angle;
    if (__builtin_fabs(x) > kLargestReduced) {
        // Out of every game's range; the library's own answer.
        sine = __builtin_sin(x);
        cosine = __builtin_cos(x);
        return;
    }
    const double quadrant = __builtin_nearbyint(x * kTwoOverPi);
    const double r = (x - quadrant * kHalfPiHigh) - quadrant * kHalfPiLow;
    const double s = SinSeries(r);
    const double c = CosSeries(r);
    switch (static_cast<long>(quadrant) & 3) {
        case 0: sine = s, cosine = c; break;
        case 1: sine = c, cosine = -s; break;
        case 2: sine = -s, cosine = -c; break;
        default: sine = -c, cosine = s; break;
    }
}

// atan of 0 <= t <= tan(π/8) by its series, to about 1e-13.
double AtanSeries(double t) {
    const double t2 = t * t;
    double sum = 0.0;
    for (int n = 33; n >= 3; n -= 2) sum = (n % 4 == 1 ? 1.0 : -1.0) / n + t2 * sum;
    return t + t * t2 * sum;
}

// atan of 0 <= t <= 1.
double AtanUnit(double t) {
    if (t <= kTanEighthPi) return AtanSeries(t);
    return kQuarterPi - AtanSeries((1.0 - t) / (1.0 + t));
}

// atan2 of two non-negative, finite doubles, not both zero.
double AtanOfRatio(double y, double x) { return y <= x ? AtanUnit(y / x) : kHalfPi - AtanUnit(x / y); }

// atan2(y, x) for doubles made from floats, with the C library's answers for
// zeros and infinities.
double Atan2(double y, double x) {
    if (__builtin_isnan(x) || __builtin_isnan(y)) return x + y;
    const double ay = __builtin_fabs(y);
    const double ax = __builtin_fabs(x);
    double angle;
    if (__builtin_isinf(ay) && __builtin_isinf(ax)) angle = kQuarterPi;
    else if (__builtin_isinf(ay)) angle = kHalfPi;
    else if (__builtin_isinf(ax) || ay == 0.0) angle = 0.0;
    else if (ax == 0.0) angle = kHalfPi;
    else angle = AtanOfRatio(ay, ax);
    if (__builtin_signbit(x)) angle = kPi - angle;
    return __builtin_signbit(y) ? -angle : angle;
}

// √(1 − x²) without losing the bits near |x| = 1.
double Complement(double x) { return __builtin_sqrt((1.0 - x) * (1.0 + x)); }

}  // namespace

extern "C" {

float sinf(float x) {
    if (!__builtin_isfinite(x)) return x - x;
    if (x == 0.0f) return x;  // its sign kept
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(s);
}

float cosf(float x) {
    if (!__builtin_isfinite(x)) return x - x;
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(c);
}

// The compiler turns a sinf and a cosf of one angle into this.
void sincosf(float x, float* sine, float* cosine) {
    if (!__builtin_isfinite(x)) {
        *sine = *cosine = x - x;
        return;
    }
    double s, c;
    SinCos(x, s, c);
    *sine = x == 0.0f ? x : static_cast<float>(s);
    *cosine = static_cast<float>(c);
}

float tanf(float x) {
    if (!__builtin_isfinite(x)) return x - x;
    if (x == 0.0f) return x;
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(s / c);
}

float atanf(float x) {
    if (__builtin_isnan(x)) return x;
    return static_cast<float>(Atan2(x, 1.0));
}

float atan2f(float y, float x) { return static_cast<float>(Atan2(y, x)); }

float asinf(float x) {
    if (!(__builtin_fabsf(x) <= 1.0f)) return __builtin_nanf("");
    return static_cast<float>(Atan2(x, Complement(x)));
}

float acosf(float x) {
    if (!(__builtin_fabsf(x) <= 1.0f)) return __builtin_nanf("");
    return static_cast<float>(Atan2(Complement(x), x));
}

}  // extern "C"
