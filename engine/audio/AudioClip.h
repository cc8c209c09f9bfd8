#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rt {

// A sound held in memory: mono 16-bit PCM at the one rate every backend
// plays. The mixer is opened at this rate and lets SDL resample to whatever
// the device runs at, so clips never need converting.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<std::int16_t> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // Seconds of audio.
    float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
};

}  // namespace rt
