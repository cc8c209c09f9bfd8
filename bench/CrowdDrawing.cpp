/*
 * Builds one frame on the CPU, the scene first and then the UI, and submits it to the backend.
 */
#include "CrowdDrawing.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

void CrowdDrawing::Frame() {
    renderer_.Fill(frame_, {rt::Screen::width(), rt::Screen::height()});
    rt::UiDrawContext context;
    context.sprites = &assets_.sprites;
    context.font = &assets_.font;
    rt::Canvas::DrawAll(frame_, context);
    backend_.Submit(frame_);
}
