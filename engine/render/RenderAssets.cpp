/*
 * Fills the texture library from the font and then the sprites, and links each instance to the
 * previous current one to restore it later.
 */
#include "engine/render/RenderAssets.h"

#include "engine/core/Log.h"

#include <string>

namespace rt {

RenderAssets::RenderAssets() : previous_(current_) {
    current_ = this;
    if (const Result<void> loaded = font.Load(textures); !loaded)
        Log::Error("render: {} (install fonts-dejavu-core); text will not be drawn", loaded.error());
    sprites.Build(textures);
}

RenderAssets::~RenderAssets() {
    if (current_ == this) current_ = previous_;
}

}  // namespace rt
