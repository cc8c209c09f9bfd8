#pragma once

#include <cstdint>

namespace rt {

// Draws for looks alone (particles). Each effect owns one of these small
// xorshift generators, seeded from how many were made before it and never
// from the game's seed: a seed plays the same game whether or not effects
// are seen, culled or played at all, and no seed changes how dust looks.
// A draw is a few shifts, where the game's own stream (Random) is a
// Mersenne twister behind exact distributions.
class CosmeticRandom {
public:
    CosmeticRandom() : state_(Scramble(++made_)) {}

    // In [0, 1], both ends included like the game's float ranges.
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f); }
    float Range(float min, float max) { return min + (max - min) * Value(); }

private:
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Neighbouring counts to unrelated states; one to one, so never 0 (where
    // xorshift would stay) for a count other than 0.
    static std::uint32_t Scramble(std::uint32_t n) {
        n ^= n >> 16;
        n *= 0x85ebca6bu;
        n ^= n >> 13;
        n *= 0xc2b2ae35u;
        n ^= n >> 16;
        return n != 0 ? n : 1u;
    }

    static inline std::uint32_t made_ = 0;
    std::uint32_t state_;
};

}  // namespace rt
