#pragma once

#include "engine/render/RenderFrame.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// What draws a frame. The frame loop fills a RenderFrame, submits it, and
// (windowed) swaps the window's buffers afterwards; pixels and screenshots
// are read between Submit and the swap.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Compiles every shader program up front and uploads the assets, so the
    // first frames do not stall on it.
    virtual void WarmUp() = 0;
    virtual void Submit(const RenderFrame& frame) = 0;

    // Draw calls of the last submitted frame.
    virtual int DrawCallCount() const = 0;
    // Shader programs compiled so far (all of them after WarmUp).
    virtual int CompiledProgramCount() const = 0;

    // RGBA rows, top row first, of a rectangle of the last frame in surface
    // pixels (origin top-left).
    virtual std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height) = 0;
    // The last frame as a PNG; false (with a log line) if it cannot be written.
    virtual bool WriteScreenshot(const std::string& path) = 0;
};

}  // namespace rt
