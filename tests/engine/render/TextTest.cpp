/*
 * Checks text measuring, glyph lookup, the baked font file and the placing of glyph quads. Most
 * tests share the font held by SharedAssets(), while the loading and baking tests build Font
 * objects of their own, so failing or damaged input does not touch the shared one. The layout
 * tests fill a vector of GlyphQuad and compare its bounds or single quads with numbers taken from
 * Measure and LineHeight, which holds layout and measuring to the same sizes.
 */
#include "engine/render/TextLayout.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace rt {
namespace {

using test::SharedAssets;

TEST(Font, MeasuresWidthByContentStyleAndSize) {
    const Font& font = SharedAssets().font;
    ASSERT_TRUE(font.Loaded());
    const glm::vec2 one = font.Measure("PLAY", FontStyle::Regular, 40.0f);
    EXPECT_GT(one.x, 40.0f);
    // Width grows in proportion to size: going from 40 to 80 must double it, give or take 0.01.
    EXPECT_NEAR(font.Measure("PLAY", FontStyle::Regular, 80.0f).x, one.x * 2.0f, 0.01f);
    EXPECT_GT(font.Measure("PLAY", FontStyle::Bold, 40.0f).x, one.x);
    // Tags are not drawn, so they take no room.
    EXPECT_FLOAT_EQ(font.Measure("<color=red>PLAY</color>", FontStyle::Regular, 40.0f).x, one.x);
    const glm::vec2 twoLines = font.Measure("PLAY\nPLAY", FontStyle::Regular, 40.0f);
    EXPECT_FLOAT_EQ(twoLines.x, one.x);
    EXPECT_FLOAT_EQ(twoLines.y, one.y * 2.0f);
}

TEST(Font, UnknownCodePointsFallBackToAQuestionMark) {
    const Font& font = SharedAssets().font;
    const Glyph& question = font.Find(FontStyle::Regular, '?');
    // Equal atlas corners stand for the same glyph here, so the code point 0x4E2D must resolve to
    // the question mark's place in the atlas.
    EXPECT_EQ(font.Find(FontStyle::Regular, 0x4E2D).uvMin, question.uvMin);
    EXPECT_NE(font.Find(FontStyle::Regular, 0x00D7).uvMin, question.uvMin);  // the multiplication sign is baked
}

TEST(Font, AMissingFileFailsWithTheFileName) {
    TextureLibrary textures;
    Font font;
    const Result<void> loaded = font.Load(textures, "/nonexistent/font.ttf");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_FALSE(font.Loaded());
    // A font whose load failed must still accept Measure and report zero width.
    EXPECT_EQ(font.Measure("text", FontStyle::Regular, 40.0f).x, 0.0f);
}

TEST(Font, ABakedAtlasReadsBackAsItWasBakedAndADamagedOneAsNothing) {
    Font baked;
    const Result<void> bakedNow = baked.Bake();
    ASSERT_TRUE(bakedNow) << bakedNow.error();
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("crowdrun-font-" + std::to_string(getpid()) + ".bin");
    ASSERT_TRUE(baked.Save(file.string()));

    Font read;
    ASSERT_TRUE(read.ReadBaked(file.string()));
    // Exact equality is intended: the file has to give back the same floats, not values near them,
    // for both styles.
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        for (char32_t c : {U'A', U'g', U'?', U'\u2605', U'\u00D7'}) {
            EXPECT_EQ(read.Find(style, c).uvMin, baked.Find(style, c).uvMin);
            EXPECT_EQ(read.Find(style, c).advance, baked.Find(style, c).advance);
        }
        EXPECT_EQ(read.Kerning(style, 'A', 'V'), baked.Kerning(style, 'A', 'V'));
        EXPECT_EQ(read.LineHeight(style), baked.LineHeight(style));
    }

    // Cut short, or another kind of file: nothing is read.
    const auto size = std::filesystem::file_size(file);
    // A single missing byte must be enough for the file to be refused.
    std::filesystem::resize_file(file, size - 1);
    Font cut;
    EXPECT_FALSE(cut.ReadBaked(file.string()));
    // Truncating first leaves only this short text, with no bytes of the real atlas after it.
    std::ofstream(file, std::ios::trunc) << "not a font atlas at all";
    EXPECT_FALSE(cut.ReadBaked(file.string()));
    EXPECT_FALSE(cut.ReadBaked("/nonexistent/atlas.bin"));
    std::filesystem::remove(file);
}

struct Bounds {
    // The limits start inside out, so the first quad replaces both. An empty list returns them
    // unchanged, with min at 1e9 above max at -1e9.
    glm::vec2 min{1e9f}, max{-1e9f};
};

Bounds BoundsOf(const std::vector<GlyphQuad>& quads) {
    Bounds b;
    for (const GlyphQuad& q : quads) {
        b.min = glm::min(b.min, q.min);
        b.max = glm::max(b.max, q.max);
    }
    return b;
}

struct AlignCase {
    const char* name;
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    float side;  // -1 start, 0 middle, +1 end of the box, for both axes
};

void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, PlacesTheBlockInsideTheBox) {
    const Font& font = SharedAssets().font;
    TextLayout layout;
    std::vector<GlyphQuad> quads;
    // The box starts at (100, 200) and measures 600 by 300, so its centre is (400, 350). The last
    // value turns wrapping off.
    const TextBox box{{100, 200}, {600, 300}, GetParam().horizontal, GetParam().vertical, false};
    layout.Layout(font, "Level 12", FontStyle::Bold, 60.0f, {1, 1, 1, 1}, box, quads);
    ASSERT_EQ(quads.size(), 7u);  // the space has no quad
    const Bounds b = BoundsOf(quads);
    const glm::vec2 text = font.Measure("Level 12", FontStyle::Bold, 60.0f);
    const float side = GetParam().side;
    // From the box centre the text centre moves by half the box less half the text. With side -1
    // and a text 200 wide, x is 400 - (300 - 100) = 200, which puts the text's left edge at 100,
    // the left edge of the box.
    const glm::vec2 expected = glm::vec2{400, 350} + side * (glm::vec2{300, 150} - text * 0.5f);
    // Glyph quads carry the distance field's padding and sit between the
    // line's ascent and descent, hence the tolerance.
    const glm::vec2 center = (b.min + b.max) * 0.5f;
    EXPECT_NEAR(center.x, expected.x, 10.0f);
    EXPECT_NEAR(center.y, expected.y, 12.0f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{"CentreMiddle", HorizontalAlign::Center, VerticalAlign::Middle, 0.0f},
                                           AlignCase{"LeftTop", HorizontalAlign::Left, VerticalAlign::Top, -1.0f},
                                           AlignCase{"RightBottom", HorizontalAlign::Right, VerticalAlign::Bottom, 1.0f}),
                         [](const ::testing::TestParamInfo<AlignCase>& p) { return std::string(p.param.name); });

TEST(TextLayout, WrapsAtSpacesToFitTheWidthAndColoursRuns) {
    TextLayout layout;
    std::vector<GlyphQuad> quads;
    // The box is narrow enough to force a break but tall enough that height plays no part.
    const TextBox box{{0, 0}, {220, 1000}, HorizontalAlign::Left, VerticalAlign::Top, true};
    layout.Layout(SharedAssets().font, "Tap to <color=#FF0000>punch</color> the boss", FontStyle::Regular, 40.0f,
                  {1, 1, 1, 1}, box, quads);
    // Spaces and tags give no quads: Tap, to, punch, the and boss make 3 + 2 + 5 + 3 + 4 = 17.
    ASSERT_EQ(quads.size(), 17u);
    const Bounds b = BoundsOf(quads);
    // The extra 6 leaves room for the padding around each glyph quad, which may stick out past the
    // measured width.
    EXPECT_LE(b.max.x, 220.0f + 6.0f);
    const float lineHeight = SharedAssets().font.LineHeight(FontStyle::Regular) * 40.0f;
    EXPECT_GT(b.max.y - b.min.y, lineHeight * 1.5f) << "needs more than one line";
    // Comparing floats exactly works because FF maps to exactly 1 and 00 to 0. The five matches
    // are the letters of "punch".
    const auto red = std::count_if(quads.begin(), quads.end(), [](const GlyphQuad& q) { return q.color == glm::vec4(1, 0, 0, 1); });
    EXPECT_EQ(red, 5);
}

TEST(TextLayout, NewlinesStartLinesWithoutWrapping) {
    TextLayout layout;
    std::vector<GlyphQuad> one, two;
    const TextBox box{{0, 0}, {1000, 1000}, HorizontalAlign::Left, VerticalAlign::Top, false};
    layout.Layout(SharedAssets().font, "AB", FontStyle::Regular, 40.0f, {1, 1, 1, 1}, box, one);
    layout.Layout(SharedAssets().font, "A\nB", FontStyle::Regular, 40.0f, {1, 1, 1, 1}, box, two);
    ASSERT_EQ(two.size(), 2u);
    // The tolerance covers the different space that A and B have on their left side.
    EXPECT_NEAR(two[1].min.x, two[0].min.x, 5.0f) << "B starts the second line at the left";
    // The one-line layout is the control: there B must stand well to the right of A, so the check
    // above cannot pass merely because the two always share an x.
    EXPECT_GT(one[1].min.x, one[0].min.x + 20.0f);
    // A and B are both capitals of like height, so the distance between their quad tops equals the
    // line height.
    EXPECT_NEAR(two[1].min.y - two[0].min.y, SharedAssets().font.LineHeight(FontStyle::Regular) * 40.0f, 0.5f);
}

}  // namespace
}  // namespace rt
