#pragma once

#include <cstdint>
#include <functional>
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

    using Maker = std::function<std::vector<std::int16_t>()>;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<std::int16_t> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}
    // A clip whose samples are made the first time they are asked for: a
    // game that starts without playing a sound pays nothing for it.
    static AudioClip MadeOnFirstUse(std::string name, Maker make) {
        AudioClip clip;
        clip.name_ = std::move(name);
        clip.make_ = std::move(make);
        return clip;
    }

    const std::string& name() const { return name_; }
    const std::vector<std::int16_t>& samples() const {
        if (make_) {
            samples_ = make_();
            make_ = nullptr;
        }
        return samples_;
    }
    // Whether the samples exist yet.
    bool made() const { return !make_; }
    // Seconds of audio.
    float length() const { return static_cast<float>(samples().size()) / kSampleRate; }

private:
    std::string name_;
    mutable std::vector<std::int16_t> samples_;
    mutable Maker make_;
};

}  // namespace rt
