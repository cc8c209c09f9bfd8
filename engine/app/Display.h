#pragma once

#include "engine/app/Window.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SceneRenderer.h"

#include <memory>
#include <string>

namespace rt {

// What a windowed run draws with: the window, the assets baked at start,
// the GL backend, and the frame they share. Headless runs have none.
class Display {
public:
    // A failure when there is no display (see Window::Open).
    static Result<std::unique_ptr<Display>> Open(const WindowOptions& options);

    Window& window() { return *window_; }
    RenderBackend& backend() { return *backend_; }
    const RenderAssets& assets() const { return *assets_; }
    const RenderFrame& frame() const { return frame_; }

    // The scene, then the UI on top; submitted, optionally captured, shown.
    void Draw(const std::string& screenshotPath = {});

private:
    Display() = default;

    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderAssets> assets_;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    RenderFrame frame_;
};

}  // namespace rt
