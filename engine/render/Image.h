#pragma once

#include <cstdint>
#include <vector>

namespace rt {

// A CPU-side picture: 8-bit channels, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;  // 4 = RGBA, 1 = a single coverage/distance channel
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int w, int h, int channelCount)
        : width(w), height(h), channels(channelCount),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(channelCount), 0) {}

    std::uint8_t* At(int x, int y) {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * static_cast<std::size_t>(channels);
    }
    const std::uint8_t* At(int x, int y) const { return const_cast<Image*>(this)->At(x, y); }
};

}  // namespace rt
