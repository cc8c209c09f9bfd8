/*
 * Gives the GLES tests a hidden window, a backend and a fresh frame to fill. SetUpTestSuite()
 * opens the window and creates the backend once per suite, SetUp() puts frame_ into a known state
 * for each test, and PixelAt() or Draw() submit it and read the result. If the window cannot be
 * opened, the error is stored and SetUp() skips each test with it.
 */
#pragma once

#include "engine/app/Window.h"
#include "engine/render/GlesBackend.h"
#include "engine/render/RenderFrame.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt::test {

// index counts pixels, not bytes: pixel 2 starts at byte 8. Bytes are mapped from 0..255 to 0..1,
// and the range is not checked.
inline glm::vec4 Rgba(const std::vector<std::uint8_t>& pixels, std::size_t index = 0) {
    return glm::vec4(pixels[index * 4], pixels[index * 4 + 1], pixels[index * 4 + 2], pixels[index * 4 + 3]) / 255.0f;
}

// A hidden window with the real GLES backend. Tests skip (with the reason)
// where no window can be opened; CI runs them under xvfb-run.
class GlesFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    static void SetUpTestSuite() {
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.vsync = false;
        Result<std::unique_ptr<Window>> window = Window::Open(options);
        if (!window) {
            openError_ = window.error();
            return;
        }
        window_ = std::move(window).value();
        // The backend comes after the window because it needs a current GL context.
        if (window_) backend_ = std::make_unique<GlesBackend>(SharedAssets());
    }
    static void TearDownTestSuite() {
        // The reverse of creation: GL objects have to be released while their context still
        // exists.
        backend_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no window for GL tests: " << openError_;
        frame_.surfaceSize = window_->DrawableSize();
        // The baseline the tests build on: camera at the origin, looking along +z, fog off so
        // colours arrive unmixed.
        frame_.camera.LookAt({0, 0, 0}, {0, 0, 1});
        frame_.camera.SetPerspective(60.0f, 0.3f, 500.0f,
                                     static_cast<float>(frame_.surfaceSize.x) / static_cast<float>(frame_.surfaceSize.y));
        frame_.fog.enabled = false;
    }

    // One colour everywhere behind the scene, to compare against.
    void PlainSky(glm::vec4 color) { frame_.sky = {color, color, color}; }

    // Draws the whole frame again on every call; use Draw() with PixelOf() to look at several
    // pixels.
    glm::vec4 PixelAt(int x, int y) {
        backend_->Submit(frame_);
        return Rgba(backend_->ReadPixels(x, y, 1, 1));
    }
    std::vector<std::uint8_t> Draw() {
        backend_->Submit(frame_);
        return backend_->ReadPixels(0, 0, frame_.surfaceSize.x, frame_.surfaceSize.y);
    }
    glm::vec4 PixelOf(const std::vector<std::uint8_t>& image, int x, int y) const {
        // Rows follow each other from the top: with a width of 270, pixel (10, 2) has index 550.
        return Rgba(image, static_cast<std::size_t>(y) * static_cast<std::size_t>(frame_.surfaceSize.x) + static_cast<std::size_t>(x));
    }

    static inline std::unique_ptr<Window> window_;
    static inline std::unique_ptr<GlesBackend> backend_;
    static inline std::string openError_;
    // Not static, unlike the window and backend: GoogleTest builds a new fixture object per test,
    // so nothing added here leaks into the next one.
    RenderFrame frame_;
};

}  // namespace rt::test

// Compares red, green and blue but not alpha. Both arguments are copied first, so a PixelAt()
// passed in draws once rather than once per channel.
#define EXPECT_COLOR_NEAR(actual, expected, tolerance)                                  \
    do {                                                                                \
        const glm::vec4 a_ = (actual), e_ = (expected);                                 \
        for (int c_ = 0; c_ < 3; ++c_) EXPECT_NEAR(a_[c_], e_[c_], tolerance) << "channel " << c_; \
    } while (0)
