/*
 * Builds the batches of each submitted frame and keeps their draw call count, with no GPU work.
 */
#include "engine/render/NullBackend.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"

namespace rt {

void NullBackend::Submit(const RenderFrame& frame) {
    batches_.Build(frame, assets_);
    drawCalls_ = batches_.DrawCallCount(frame);
    ++submitted_;
}

int NullBackend::CompiledProgramCount() const { return warmedUp_ ? ShaderSources::kProgramCount : 0; }

std::vector<std::uint8_t> NullBackend::ReadPixels(int, int, int width, int height) {
    // Checked before the casts, since a negative size converted to size_t would ask for an
    // enormous buffer.
    if (width <= 0 || height <= 0) return {};
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

bool NullBackend::WriteScreenshot(const std::string& path) {
    Log::Error("render: no screenshot in a headless run ({})", path);
    return false;
}

}  // namespace rt
