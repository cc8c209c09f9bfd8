#pragma once

#include "engine/render/NullBackend.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SceneRenderer.h"

// What a windowed frame adds on the CPU: the scene and the UI filled into a
// frame and batched by a backend that does no GL. Made before the game, so the
// game's templates register their materials with its assets.
class CrowdDrawing {
public:
    void Frame();

private:
    rt::RenderAssets assets_;
    rt::SceneRenderer renderer_{assets_};
    rt::NullBackend backend_{assets_};
    rt::RenderFrame frame_;
};
