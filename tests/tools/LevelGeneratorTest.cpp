/*
 * Checks that level generation repeats byte for byte from one seed, that written levels parse back
 * equal, and how far an obstacle reaches across the road. The first three tests go from generator
 * to text and, for the levels, back through the parser. The footprint cases build single obstacles
 * by hand and compare the area computed for them with known edges.
 */
#include "game/levels/LevelGenerator.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelGenerator, SameSeedWritesTheSameBytes) {
    std::vector<LevelGenerator::File> first = LevelGenerator::Generate(LevelGenerator::kContentSeed);
    std::vector<LevelGenerator::File> second = LevelGenerator::Generate(LevelGenerator::kContentSeed);
    // Stops the test on a wrong count, since file 6 is read by index further down.
    ASSERT_EQ(first.size(), 62u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].name, second[i].name);
        EXPECT_EQ(first[i].text, second[i].text) << first[i].name;
    }
    // File 6 must be one whose text depends on the seed, or this comparison fails.
    std::vector<LevelGenerator::File> other = LevelGenerator::Generate(LevelGenerator::kContentSeed + 1);
    EXPECT_NE(first[6].text, other[6].text) << "the seed reaches the layout";
}

TEST(LevelGenerator, EveryLevelReadsBackAsWritten) {
    for (std::string_view mode : {"NORMAL", "HARD"}) {
        for (int index = 1; index <= LevelGenerator::kLevelsPerMode; ++index) {
            LevelDocument level = LevelGenerator::GenerateLevel(mode, index, LevelGenerator::kContentSeed);
            std::vector<std::string> faults;
            // The level passes through its final text, so a number that the writer rounds
            // differently would show up as an unequal level.
            std::string text = LevelGenerator::Text(level.ToJson());
            LevelDocument read = LevelDocument::Parse(nlohmann::json::parse(text), level.levelName + ".json", faults);
            EXPECT_EQ(faults, std::vector<std::string>{});
            EXPECT_TRUE(read == level) << level.levelName;
        }
    }
}

TEST(LevelGenerator, TextKeepsShortRecordsOnOneLine) {
    // The ordered type keeps "a" before "list", as the expected text needs. The values 1.5 and
    // 2.25 are exact in binary, so they print without stray digits.
    nlohmann::ordered_json json{{"a", 1.5}, {"list", {{{"kind", "ItemCoin"}, {"position", {1, 0, 2.25}}}}}};
    EXPECT_EQ(LevelGenerator::Text(json),
              "{\n  \"a\": 1.5,\n  \"list\": [\n    {\"kind\": \"ItemCoin\", \"position\": [1, 0, 2.25]}\n  ]\n}\n");
}

struct FootprintCase {
    const char* name;
    LevelObstacle obstacle;
    LevelArea expected;
};

void PrintTo(const FootprintCase& c, std::ostream* out) { *out << c.name; }

class Footprint : public testing::TestWithParam<FootprintCase> {};

TEST_P(Footprint, CoversWhatTheObstacleCanHurt) {
    const FootprintCase& c = GetParam();
    // An obstacle may have no footprint, so the result is checked before its edges are read.
    std::optional<LevelArea> area = LevelDocument::FootprintOf(c.obstacle);
    ASSERT_TRUE(area);
    EXPECT_NEAR(area->minX, c.expected.minX, 1e-4f);
    EXPECT_NEAR(area->maxX, c.expected.maxX, 1e-4f);
    EXPECT_NEAR(area->minZ, c.expected.minZ, 1e-4f);
    EXPECT_NEAR(area->maxZ, c.expected.maxZ, 1e-4f);
}

// The yaw is in degrees about the vertical axis. The 4 m x 1 m wall at x 1, z 50 covers x -1 to 3
// and z 49.5 to 50.5; at yaw 90 the sides swap, giving x 0.5 to 1.5 and z 48 to 52.
LevelObstacle Make(std::string kind, glm::vec3 position, float yaw, LevelObstacle::Location location,
                   ObstacleTuning tuning = {}) {
    return LevelObstacle{std::move(kind), {position, {0.0f, yaw, 0.0f}}, location, tuning};
}

// O2 is a 4 m x 1 m wall; O15 a 2 m button whose 1 m glove punches from x 6 to x 1.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, Footprint,
    testing::Values(
        FootprintCase{"PlacedWall", Make("O2", {1, 0, 50}, 0, LevelObstacle::Location::None), {-1, 3, 49.5f, 50.5f}},
        FootprintCase{"TurnedWall", Make("O2", {1, 0, 50}, 90, LevelObstacle::Location::None), {0.5f, 1.5f, 48, 52}},
        FootprintCase{
            "PunchFromTheRight",
            Make("O15", {0, 0, 80}, 0, LevelObstacle::Location::Right, BoxingTuning{{6, 1, 0}, {1, 1, 0}, 0.5f}),
            {-1, 7, 79, 81}},
        FootprintCase{
            "PunchMirroredToTheLeft",
            Make("O15", {0, 0, 80}, 0, LevelObstacle::Location::Left, BoxingTuning{{6, 1, 0}, {1, 1, 0}, 0.5f}),
            {-7, 1, 79, 81}},
        FootprintCase{"SawRange",
                      Make("O13", {0, 0, 60}, 0, LevelObstacle::Location::None,
                           SawBladeTuning{2.5f, 2.0f, {0, 0, -360}, 0.5f, 0, 5}),
                      {-6, 6, 59, 61}}),
    [](const testing::TestParamInfo<FootprintCase>& param) { return std::string(param.param.name); });

}  // namespace
