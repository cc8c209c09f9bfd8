#pragma once

#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureLibrary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace rt::test {

// A sprite of the atlas is really painted, and with soft edges: some pixels
// opaque, some in between, and (premultiplied) no channel brighter than its
// alpha.
inline void ExpectPaintedWithSoftEdges(const SpriteAtlas& atlas, const TextureLibrary& textures,
                                       const std::string& name) {
    ASSERT_TRUE(atlas.Contains(name));
    const Sprite& sprite = atlas.Get(atlas.Find(name));
    const Image& image = textures.Get(atlas.Atlas()).image;
    const int x0 = static_cast<int>(sprite.uvMin.x * static_cast<float>(image.width));
    const int y0 = static_cast<int>(sprite.uvMin.y * static_cast<float>(image.height));
    int opaque = 0, partial = 0;
    for (int y = y0; y < y0 + static_cast<int>(sprite.pixelSize.y); ++y) {
        for (int x = x0; x < x0 + static_cast<int>(sprite.pixelSize.x); ++x) {
            const std::uint8_t a = image.At(x, y)[3];
            if (a == 255) ++opaque;
            else if (a > 0) ++partial;
            for (int c = 0; c < 3; ++c) ASSERT_LE(image.At(x, y)[c], a);
        }
    }
    EXPECT_GT(opaque, 200);
    EXPECT_GT(partial, 20);
}

}  // namespace rt::test
