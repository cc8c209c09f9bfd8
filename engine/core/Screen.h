#pragma once

namespace rt {

// The size of what the game draws into, in pixels (the window's drawable
// area, or the headless frame). UI scaling and camera aspect read it.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
};

}  // namespace rt
