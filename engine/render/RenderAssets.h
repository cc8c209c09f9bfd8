#pragma once

#include "engine/render/Font.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureLibrary.h"

namespace rt {

// Everything a frame's ids refer to, built once at start: the procedural
// meshes, the materials, the textures, the baked font and the icon atlas.
// A backend reads it and uploads what it has not uploaded yet.
class RenderAssets {
public:
    // Bakes the font and paints the sprites. A missing font file is logged
    // and leaves text undrawn; everything else still works.
    RenderAssets();
    ~RenderAssets();
    RenderAssets(const RenderAssets&) = delete;
    RenderAssets& operator=(const RenderAssets&) = delete;

    // The assets of this run, for set-up code that registers materials and
    // textures (prefab builders); null when none exist. The latest one made
    // is current until it goes away.
    static RenderAssets* Current() { return current_; }

    MeshLibrary meshes;
    MaterialLibrary materials;
    TextureLibrary textures;
    Font font;
    SpriteAtlas sprites;

private:
    static inline RenderAssets* current_ = nullptr;
    RenderAssets* previous_ = nullptr;
};

}  // namespace rt
