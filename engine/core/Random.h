#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace rt {

// Every random draw of the game goes through here, so one seed replays a run.
// Float ranges include both ends; integer ranges exclude the upper end.
class Random {
public:
    static void Seed(std::uint64_t seed) {
        Engine().seed(seed);
        CosmeticEngine().seed(~seed);
    }

    static float Range(float min, float max) { return RangeOn(Engine(), min, max); }
    static int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(Engine());
    }
    static float Value() { return Range(0.0f, 1.0f); }
    static std::uint64_t Bits() { return Engine()(); }

    static std::mt19937_64& Engine() {
        static std::mt19937_64 engine{0x5eedULL};
        return engine;
    }

    // Draws for looks alone (particles): a stream of their own, so whether
    // an effect is seen or culled never changes what the game draws next.
    static float CosmeticRange(float min, float max) { return RangeOn(CosmeticEngine(), min, max); }
    static float CosmeticValue() { return CosmeticRange(0.0f, 1.0f); }

private:
    static std::mt19937_64& CosmeticEngine() {
        static std::mt19937_64 engine{0xc05e7ULL};
        return engine;
    }
    static float RangeOn(std::mt19937_64& engine, float min, float max) {
        if (max < min) std::swap(min, max);
        return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(engine);
    }
};

}  // namespace rt
