#pragma once

#include "engine/core/Component.h"

namespace rt {
class RenderBackend;
}

// Compiles every shader program when the game starts, so the first frames
// of play do not stall on it.
class ShaderVariantPreloader : public rt::Component {
public:
    // Null in headless runs: there is nothing to compile.
    rt::RenderBackend* target = nullptr;
    bool warmupOnStart = true;

    ShaderVariantPreloader() { SkipPerFrameHooks(); }

    void WarmupShaderVariantCollection();

protected:
    void Enabled() override;

private:
    bool started_ = false;
};
