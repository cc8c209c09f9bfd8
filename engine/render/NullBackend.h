#pragma once

#include "engine/render/FrameBatches.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderBackend.h"

namespace rt {

// The headless backend: does the CPU half of every frame (batches, text and
// UI quads) so counts and costs match a windowed run, and draws nothing.
class NullBackend final : public RenderBackend {
public:
    explicit NullBackend(const RenderAssets& assets) : assets_(assets) {}

    void WarmUp() override { warmedUp_ = true; }
    void Submit(const RenderFrame& frame) override;
    int DrawCallCount() const override { return drawCalls_; }
    int CompiledProgramCount() const override;
    // Nothing is drawn, so every pixel reads as transparent black.
    std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height) override;
    bool WriteScreenshot(const std::string& path) override;

    const FrameBatches& LastBatches() const { return batches_; }
    int SubmittedFrames() const { return submitted_; }

private:
    const RenderAssets& assets_;
    FrameBatches batches_;
    int drawCalls_ = 0;
    int submitted_ = 0;
    bool warmedUp_ = false;
};

}  // namespace rt
