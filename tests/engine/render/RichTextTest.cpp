/*
 * Checks how colour tags split a text into runs of a single colour. Each case pairs a text with
 * the runs expected from Parse, in order; recognised tags vanish from the text, and what lies
 * outside them takes the base colour.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

struct RunCase {
    const char* name;
    const char* text;
    std::vector<std::pair<std::string, glm::vec4>> runs;
};

// Matches none of the tag colours below, so a run in the base colour can't be mistaken for a
// tagged one.
const glm::vec4 kBase{0.1f, 0.2f, 0.3f, 1.0f};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kYellow{1, 1, 0, 1};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class RichTextRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(RichTextRuns, SplitsIntoColouredRuns) {
    std::vector<TextRun> runs;
    RichText::Parse(GetParam().text, kBase, runs);
    const auto& expected = GetParam().runs;
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(std::string(runs[i].text), expected[i].first);
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(runs[i].color[c], expected[i].second[c], 1e-3f);
    }
}

// Tags nest like a stack: closing red inside yellow returns to yellow, not to the base. With eight
// hex digits the last two are alpha, so 80 gives 128 / 255. A tag left open colours the rest of
// the text.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextRuns,
    ::testing::Values(
        RunCase{"Plain", "plain", {{"plain", kBase}}},
        RunCase{"HexColour", "Get <color=#FF0000>50</color> gold", {{"Get ", kBase}, {"50", kRed}, {" gold", kBase}}},
        RunCase{"Nested", "<color=yellow>x<color=red>y</color>z</color>", {{"x", kYellow}, {"y", kRed}, {"z", kYellow}}},
        RunCase{"QuotedName", "<color=\"red\">quoted</color>", {{"quoted", kRed}}},
        RunCase{"HexWithAlpha", "<color=#FFFF0080>half</color>", {{"half", {1, 1, 0, 128.0f / 255.0f}}}},
        // Not colour tags: kept as they are.
        RunCase{"OtherTags", "a < b <b>bold</b>", {{"a < b <b>bold</b>", kBase}}},
        RunCase{"UnknownColour", "<color=nonsense>x</color>", {{"<color=nonsense>x</color>", kBase}}},
        RunCase{"CloseWithoutOpen", "</color>", {{"</color>", kBase}}},
        RunCase{"OpenWithoutClose", "<color=red>open", {{"open", kRed}}}),
    [](const ::testing::TestParamInfo<RunCase>& p) { return std::string(p.param.name); });

TEST(RichText, TagAlphaIsScaledByTheBaseAlpha) {
    std::vector<TextRun> runs;
    RichText::Parse("<color=white>w</color>", {1, 1, 1, 0.5f}, runs);
    ASSERT_EQ(runs.size(), 1u);
    // White's own alpha of 1 times the base's 0.5.
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
}

}  // namespace
}  // namespace rt
