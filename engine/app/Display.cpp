/*
 * Opens the window together with what renders into it, and draws each frame by filling one shared
 * RenderFrame with the scene, adding the UI and submitting it.
 */
#include "engine/app/Display.h"

#include "engine/render/GlesBackend.h"
#include "engine/ui/Canvas.h"

namespace rt {

Result<std::unique_ptr<Display>> Display::Open(const WindowOptions& options) {
    Result<std::unique_ptr<Window>> window = Window::Open(options);
    if (!window) return Failure{window.error()};
    std::unique_ptr<Display> display(new Display());
    // The window comes first because the backend needs its current GL context; as first member it
    // is also destroyed last.
    display->window_ = std::move(window).value();
    display->assets_ = std::make_unique<RenderAssets>();
    display->backend_ = std::make_unique<GlesBackend>(*display->assets_);
    display->sceneRenderer_ = std::make_unique<SceneRenderer>(*display->assets_);
    return display;
}

void Display::Draw(const std::string& screenshotPath) {
    sceneRenderer_->Fill(frame_, window_->DrawableSize());
    UiDrawContext context;
    context.sprites = &assets_->sprites;
    context.font = &assets_->font;
    Canvas::DrawAll(frame_, context);
    backend_->Submit(frame_);
    // Captured before the swap, after which the back buffer's contents are undefined.
    if (!screenshotPath.empty()) backend_->WriteScreenshot(screenshotPath);
    window_->Swap();
}

}  // namespace rt
