/*
 * Checks that the sprite atlas paints its shapes with soft edges, resolves names to sprites and
 * takes in recipes added by a game. Pixel tests turn a sprite's uvMin into a position in the atlas
 * image and read the values there. The recipe list is static and not part of one atlas, so recipes
 * are added before Build and remain for later tests.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/render/SignedDistance.h"

#include "RenderTestSupport.h"

#include "tests/support/PaintedSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace rt {
namespace {

using glm::vec2;
using test::SharedAssets;

class Sprites : public ::testing::TestWithParam<const char*> {};

// Each icon is really painted, and with soft edges.
TEST_P(Sprites, ArePaintedWithAntiAliasedEdges) {
    test::ExpectPaintedWithSoftEdges(SharedAssets().sprites, SharedAssets().textures, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shapes, Sprites, ::testing::Values("Button", "RoundedRect", "Circle", "BarFill"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

TEST(SpriteAtlas, UnknownNamesGiveThePlainWhiteSprite) {
    const SpriteAtlas& atlas = SharedAssets().sprites;
    // An unknown name still gives an id that can be drawn, so use Contains to find out whether a
    // sprite exists.
    EXPECT_EQ(atlas.Find("NoSuchIcon"), kWhiteSprite);
    EXPECT_EQ(atlas.Get(kWhiteSprite).name, "White");
    EXPECT_GT(atlas.Get(atlas.Find("Button")).border, 0.0f);
}

// A game's picture is painted after the atlas's own shapes, a second name
// finds the same cell, and adding a name again changes nothing.
TEST(SpriteAtlas, PaintsTheRecipesAGameAddsAfterItsOwnShapes) {
    // The distance to a circle of radius 0.6, turned into a band 0.15 wide on either side:
    // negative between 0.45 and 0.75, positive in the hole and outside.
    const auto ring = [](vec2 p) { return std::abs(sdf::Circle(p, {0, 0}, 0.6f)) - 0.15f; };
    SpriteAtlas::Recipes().Add({"TestRing", 12.0f, [ring](const CellPainter& c) { c.Fill(ring, {1, 0, 0, 1}); }});
    // Would fill the whole cell with blue and have no border, so if it replaced the first recipe,
    // the border, hole and colour checks would all fail.
    SpriteAtlas::Recipes().Add({"TestRing", 0.0f, [](const CellPainter& c) { c.Fill([](vec2) { return -1.0f; }, {0, 0, 1, 1}); }});
    SpriteAtlas::Recipes().AddAlias("TestRingAgain", "TestRing");
    TextureLibrary textures;
    SpriteAtlas atlas;
    atlas.Build(textures);

    ASSERT_TRUE(atlas.Contains("TestRing"));
    EXPECT_GT(atlas.Find("TestRing"), atlas.Find("SoftDot"));
    const Sprite& painted = atlas.Get(atlas.Find("TestRing"));
    EXPECT_EQ(painted.border, 12.0f) << "the first recipe of a name is the one painted";
    EXPECT_EQ(atlas.Get(atlas.Find("TestRingAgain")).uvMin, painted.uvMin);
    const Image& image = textures.Get(atlas.Atlas()).image;
    // uvMin is a fraction of the atlas, so multiplying by the image's size gives the cell's corner
    // in pixels. Adding half the cell leads to its centre.
    const int x0 = static_cast<int>(painted.uvMin.x * static_cast<float>(image.width));
    const int y0 = static_cast<int>(painted.uvMin.y * static_cast<float>(image.height));
    const int half = static_cast<int>(painted.pixelSize.x) / 2;
    EXPECT_EQ(image.At(x0 + half, y0 + half)[3], 0) << "the ring's hole";
    // Cell coordinates run from -1 to 1, so 0.6 of half a cell to the right of the centre is the
    // middle of the band, where red must be fully opaque.
    const std::uint8_t* onRing = image.At(x0 + half + static_cast<int>(0.6f * static_cast<float>(half)), y0 + half);
    EXPECT_EQ(onRing[3], 255);
    EXPECT_EQ(onRing[0], 255);
    EXPECT_EQ(onRing[2], 0);
}

TEST(SpriteAtlas, SoftDotFadesFromItsCentreToNothing) {
    const SpriteAtlas& atlas = SharedAssets().sprites;
    const Sprite& dot = atlas.Get(atlas.Find("SoftDot"));
    const Image& image = SharedAssets().textures.Get(atlas.Atlas()).image;
    const int x0 = static_cast<int>(dot.uvMin.x * static_cast<float>(image.width));
    const int y0 = static_cast<int>(dot.uvMin.y * static_cast<float>(image.height));
    const int half = static_cast<int>(dot.pixelSize.x) / 2;
    EXPECT_GT(image.At(x0 + half, y0 + half)[3], 240);
    // Halfway out the alpha must lie between 20 and 200, which rules out both a hard-edged disc
    // and a dot that has already faded away.
    EXPECT_GT(image.At(x0 + half + half / 2, y0 + half)[3], 20);
    EXPECT_LT(image.At(x0 + half + half / 2, y0 + half)[3], 200);
    EXPECT_EQ(image.At(x0, y0)[3], 0);
}

}  // namespace
}  // namespace rt
