#pragma once

#include "engine/render/RenderAssets.h"

namespace rt::test {

// Baking the font takes a moment, so every test shares one set of assets.
inline RenderAssets& SharedAssets() {
    // Built on the first call and kept until the process ends, so a material or texture added by
    // one test is still there for later ones.
    static RenderAssets assets;
    return assets;
}

}  // namespace rt::test
