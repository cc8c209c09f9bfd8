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

    MeshLibrary meshes;
    MaterialLibrary materials;
    TextureLibrary textures;
    Font font;
    SpriteAtlas sprites;
};

}  // namespace rt
