#include "engine/render/SpriteAtlas.h"

#include "RenderTestSupport.h"

namespace rt {
namespace {

using test::SharedAssets;

class Sprites : public ::testing::TestWithParam<const char*> {};

// Each icon is really painted, and with soft edges: some pixels opaque,
// some in between.
TEST_P(Sprites, ArePaintedWithAntiAliasedEdges) {
    const SpriteAtlas& atlas = SharedAssets().sprites;
    ASSERT_TRUE(atlas.Contains(GetParam()));
    const Sprite& sprite = atlas.Get(atlas.Find(GetParam()));
    const Image& image = SharedAssets().textures.Get(atlas.Atlas()).image;
    const int x0 = static_cast<int>(sprite.uvMin.x * static_cast<float>(image.width));
    const int y0 = static_cast<int>(sprite.uvMin.y * static_cast<float>(image.height));
    int opaque = 0, partial = 0;
    for (int y = y0; y < y0 + static_cast<int>(sprite.pixelSize.y); ++y) {
        for (int x = x0; x < x0 + static_cast<int>(sprite.pixelSize.x); ++x) {
            const std::uint8_t a = image.At(x, y)[3];
            if (a == 255) ++opaque;
            else if (a > 0) ++partial;
            // Premultiplied: no channel brighter than its alpha.
            for (int c = 0; c < 3; ++c) ASSERT_LE(image.At(x, y)[c], a);
        }
    }
    EXPECT_GT(opaque, 200);
    EXPECT_GT(partial, 20);
}

INSTANTIATE_TEST_SUITE_P(Icons, Sprites,
                         ::testing::Values("Coin", "Key", "Lock", "Star", "Hand", "Gear", "ArrowLeft", "ArrowRight",
                                           "ArrowUp", "Check", "Cross", "Play", "Heart", "Fist", "Bag", "Calendar",
                                           "VideoCamera", "Gift", "Button", "RoundedRect", "Circle", "BarFill"));

TEST(SpriteAtlas, UnknownNamesGiveThePlainWhiteSprite) {
    const SpriteAtlas& atlas = SharedAssets().sprites;
    EXPECT_EQ(atlas.Find("NoSuchIcon"), kWhiteSprite);
    EXPECT_EQ(atlas.Get(kWhiteSprite).name, "White");
    EXPECT_GT(atlas.Get(atlas.Find("Button")).border, 0.0f);
}

TEST(SpriteAtlas, SoftDotFadesFromItsCentreToNothing) {
    const SpriteAtlas& atlas = SharedAssets().sprites;
    const Sprite& dot = atlas.Get(atlas.Find("SoftDot"));
    const Image& image = SharedAssets().textures.Get(atlas.Atlas()).image;
    const int x0 = static_cast<int>(dot.uvMin.x * static_cast<float>(image.width));
    const int y0 = static_cast<int>(dot.uvMin.y * static_cast<float>(image.height));
    const int half = static_cast<int>(dot.pixelSize.x) / 2;
    EXPECT_GT(image.At(x0 + half, y0 + half)[3], 240);
    EXPECT_GT(image.At(x0 + half + half / 2, y0 + half)[3], 20);
    EXPECT_LT(image.At(x0 + half + half / 2, y0 + half)[3], 200);
    EXPECT_EQ(image.At(x0, y0)[3], 0);
}

}  // namespace
}  // namespace rt
