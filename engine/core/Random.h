#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace rt {

// Every random draw of the game goes through here, so one seed replays a run.
// Float ranges include both ends; integer ranges exclude the upper end.
class Random {
public:
    static void Seed(std::uint64_t seed) { Engine().seed(seed); }

    static float Range(float min, float max) {
        if (max < min) std::swap(min, max);
        return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(Engine());
    }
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
};

}  // namespace rt
