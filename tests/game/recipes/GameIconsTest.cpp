/*
 * Paints the atlas once and inspects the pixels of the icons in it. SharedAssets builds the
 * textures and sprites at its first call, and the tests only read them after that. The glyphs go
 * one by one to a shared helper that looks for paint and soft edges. Hats and outfits are copied
 * out of the atlas by CellPixels, then judged for colour and compared pair by pair.
 */
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureLibrary.h"

#include "tests/support/PaintedSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace rt {
namespace {

// The atlas as the game paints it, with the pictures the game registers.
struct GameAtlas {
    // Build runs once both members exist. Textures are declared first, so they outlive the sprites
    // painted into them.
    GameAtlas() { sprites.Build(textures); }
    TextureLibrary textures;
    SpriteAtlas sprites;
};

const GameAtlas& SharedAssets() {
    static const GameAtlas atlas;
    return atlas;
}

class GameIcons : public ::testing::TestWithParam<const char*> {};

// Each icon is really painted, and with soft edges.
TEST_P(GameIcons, ArePaintedWithAntiAliasedEdges) {
    test::ExpectPaintedWithSoftEdges(SharedAssets().sprites, SharedAssets().textures, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Glyphs, GameIcons,
                         ::testing::Values("Coin", "Key", "Lock", "Star", "Hand", "Gear", "ArrowLeft", "ArrowRight",
                                           "ArrowUp", "Check", "Cross", "Play", "Heart", "Fist", "Bag", "Calendar",
                                           "VideoCamera", "Gift", "Hat", "Shirt", "Music", "Speaker", "Vibrate", "Gem"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// The pixels of one sprite's cell, row by row.
std::vector<std::uint8_t> CellPixels(const SpriteAtlas& atlas, std::string_view name) {
    const Sprite& sprite = atlas.Get(atlas.Find(name));
    // The image comes from the shared textures whichever atlas is passed, so the atlas has to be
    // the shared one.
    const Image& image = SharedAssets().textures.Get(atlas.Atlas()).image;
    // Texture coordinates are fractions of the whole image: 0.25 in an image 1024 wide gives
    // column 256.
    const int x0 = static_cast<int>(sprite.uvMin.x * static_cast<float>(image.width));
    const int y0 = static_cast<int>(sprite.uvMin.y * static_cast<float>(image.height));
    std::vector<std::uint8_t> pixels;
    // Each pixel adds four bytes, alpha last, so a pixel begins at every multiple of four. The
    // loops over these bytes rely on that.
    for (int y = y0; y < y0 + static_cast<int>(sprite.pixelSize.y); ++y)
        for (int x = x0; x < x0 + static_cast<int>(sprite.pixelSize.x); ++x)
            pixels.insert(pixels.end(), image.At(x, y), image.At(x, y) + 4);
    return pixels;
}

// Every hat and outfit has a picture of its own, in its own colours (not
// a white shape left to a tint), and the shop's name for it is the same picture.
TEST(GameIcons, EachItemHasItsOwnColouredPictureUnderBothNames) {
    const SpriteAtlas& atlas = SharedAssets().sprites;
    std::vector<std::string> names;
    for (int hat = 1; hat <= 19; ++hat) names.push_back("H" + std::to_string(hat));
    for (int set = 0; set <= 12; ++set) names.push_back("SET_" + std::to_string(set));
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const std::string& name : names) {
        ASSERT_TRUE(atlas.Contains("Icon_" + name)) << name;
        ASSERT_TRUE(atlas.Contains("ShopIcon_" + name)) << name;
        // The same corner in the atlas means the same cell, so the second name costs no second
        // picture.
        EXPECT_EQ(atlas.Get(atlas.Find("Icon_" + name)).uvMin, atlas.Get(atlas.Find("ShopIcon_" + name)).uvMin) << name;
        pictures.push_back(CellPixels(atlas, "Icon_" + name));
        int opaque = 0, painted = 0;
        for (std::size_t i = 0; i < pictures.back().size(); i += 4) {
            const std::uint8_t* px = &pictures.back()[i];
            if (px[3] == 255) ++opaque;
            // A colour needs at least one channel below 200. Opaque red (255, 40, 40) counts
            // through its 40, while white and pale grey (210, 210, 210) do not.
            if (px[3] == 255 && std::min({px[0], px[1], px[2]}) < 200) ++painted;
        }
        EXPECT_GT(opaque, 2000) << name << " is painted";
        EXPECT_GT(painted, 300) << name << " has colours of its own, not a white shape for a tint";
    }
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        // Starting after a visits each pair once: 19 hats and 13 sets make 32 pictures and 496
        // pairs.
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            int differing = 0;
            // The four channel differences are added, so 20 + 20 + 20 + 0 is still alike and 21 +
            // 20 + 20 + 0 differs. Both pictures are walked by the size of the first, so their
            // cells must be equally large.
            for (std::size_t i = 0; i < pictures[a].size(); i += 4)
                if (std::abs(pictures[a][i] - pictures[b][i]) + std::abs(pictures[a][i + 1] - pictures[b][i + 1]) +
                        std::abs(pictures[a][i + 2] - pictures[b][i + 2]) + std::abs(pictures[a][i + 3] - pictures[b][i + 3]) >
                    60)
                    ++differing;
            EXPECT_GT(differing, 500) << names[a] << " and " << names[b] << " look alike";
        }
    }
}

}  // namespace
}  // namespace rt
