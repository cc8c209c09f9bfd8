#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

namespace rt {

// Every random draw of the game goes through here, so one seed replays a run
// (draws for looks alone go through CosmeticRandom instead).
// Float ranges include both ends; integer ranges exclude the upper end.
//
// The engines are the standard's (their output is fixed to the bit), but the
// standard leaves its distributions to each library, so a seed would play
// differently in the desktop and the web builds. The draws below are ours,
// the same on every build; they follow the desktop library's own recipes, so
// a seed plays there as it always has.
class Random {
public:
    // The stream every start begins from when it is given no seed of its own.
    static constexpr std::uint64_t kDefaultSeed = 0x5eedULL;

    static void Seed(std::uint64_t seed) { Engine().seed(seed); }

    static float Range(float min, float max) { return RangeOn(Engine(), min, max); }
    static int Range(int min, int max) {
        if (max <= min) return min;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(Engine(), span)));
    }
    static float Value() { return Range(0.0f, 1.0f); }
    static std::uint64_t Bits() { return Engine()(); }

    static std::mt19937_64& Engine() {
        static std::mt19937_64 engine{kDefaultSeed};
        return engine;
    }

private:
    // One draw scaled into [0, 1) and rounded to a float.
    static float Canonical(std::mt19937_64& engine) {
        const float unit = static_cast<float>(engine()) / 18446744073709551616.0f;  // 2^64
        return unit >= 1.0f ? std::nextafter(1.0f, 0.0f) : unit;
    }
    static float RangeOn(std::mt19937_64& engine, float min, float max) {
        if (max < min) std::swap(min, max);
        const float top = std::nextafter(max, max + 1.0f);
        return Canonical(engine) * (top - min) + min;
    }

    // A whole number in [0, span), without bias: the high half of a draw
    // times the span, drawing again in the rare case that would favour some
    // numbers (Lemire's method).
    __extension__ using Wide = unsigned __int128;
    static std::uint64_t Below(std::mt19937_64& engine, std::uint64_t span) {
        Wide product = static_cast<Wide>(engine()) * span;
        auto low = static_cast<std::uint64_t>(product);
        if (low < span) {
            const std::uint64_t threshold = (0 - span) % span;
            while (low < threshold) {
                product = static_cast<Wide>(engine()) * span;
                low = static_cast<std::uint64_t>(product);
            }
        }
        return static_cast<std::uint64_t>(product >> 64);
    }
};

}  // namespace rt
