#include "game/services/ScrollingTextureOffset.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"

void ScrollingTextureOffset::Frame() {
    // Headless runs have no materials to move.
    rt::RenderAssets* assets = rt::RenderAssets::Current();
    if (!rend || !assets) return;
    const float t = static_cast<float>(rt::Time::time());
    assets->materials.Edit(rend->material()).textureOffset = {0.0f, -t * speed};
}
