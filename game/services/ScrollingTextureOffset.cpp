/*
 * Sets the texture offset each frame from the elapsed time, once the renderer has its own
 * material.
 */
#include "game/services/ScrollingTextureOffset.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"

void ScrollingTextureOffset::Frame() {
    // Headless runs have no materials to move.
    rt::RenderAssets* assets = rt::RenderAssets::Current();
    if (!rend || !assets) return;
    // Comparing renderers, not a flag, gives a newly assigned rend its own copy too.
    if (ownMaterialOf_ != rend.get()) GiveOwnMaterial(*assets);
    const float t = static_cast<float>(rt::Time::time());
    assets->materials.Edit(rend->material()).textureOffset = {0.0f, -t * speed};
}

void ScrollingTextureOffset::GiveOwnMaterial(rt::RenderAssets& assets) {
    rt::Material own = assets.materials.Get(rend->material());
    own.name += " (Instance)";
    rend->SetMaterial(assets.materials.Add(std::move(own)));
    ownMaterialOf_ = rend.get();
}
