// The committed levels: valid, exactly what the generator writes, and laid
// out the way the game wants its two lists.

#include "game/levels/LevelGenerator.h"
#include "game/levels/LevelValidator.h"
#include "game/levels/MapAssetDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

const std::filesystem::path kFolder = std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "levels";

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are, since the text is compared with the generator's
    // byte for byte. A file that cannot be opened gives an empty string, not an error.
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

struct Mode {
    std::string name;
    std::vector<LevelDocument> levels;  // list order: levels[0] is level 1
};

// Both lists, read through their map assets.
const std::vector<Mode>& Modes() {
    // Loaded once and shared by the tests that call Modes(). The expectation on faults runs inside
    // this initialiser, so a load fault is reported only in the test that gets here first.
    static const std::vector<Mode> modes = [] {
        std::vector<Mode> result;
        for (std::string_view mode : MapAssetDocument::kModes) {
            std::vector<std::string> faults;
            Mode m{std::string(mode), {}};
            std::optional<MapAssetDocument> list =
                MapAssetDocument::Load(kFolder / MapAssetDocument::FileName(mode), faults);
            for (const std::string& file : list ? list->levelsList : std::vector<std::string>{}) {
                // A level that fails to load is left out, which moves the later ones up and breaks
                // the match between index and level number; the check for 30 levels per list
                // notices the gap.
                if (std::optional<LevelDocument> level = LevelDocument::Load(kFolder / file, faults))
                    m.levels.push_back(std::move(*level));
            }
            EXPECT_TRUE(faults.empty());
            // Pushed even when the list did not load, so positions in the result keep matching
            // kModes. The comparison of the two lists relies on this, taking normal from index 0
            // and hard from index 1.
            result.push_back(std::move(m));
        }
        return result;
    }();
    return modes;
}

float RunLength(const LevelDocument& level) { return level.road.FinishZ(); }
float ObstaclesPer100m(const LevelDocument& level) {
    return 100.0f * static_cast<float>(level.mapObstacle.cachedObstacleList.size()) / RunLength(level);
}
std::size_t Runners(const LevelDocument& level) { return level.mapEntity.entityTempTFList.size(); }
std::size_t Count(const LevelDocument& level, LevelItem::Kind kind) {
    return static_cast<std::size_t>(std::count_if(level.items.begin(), level.items.end(),
                                                  [&](const LevelItem& item) { return item.kind == kind; }));
}

// Mean of `measure` over the non-bonus levels of each third of the list.
template <typename Measure>
std::array<float, 3> ByThirds(const std::vector<LevelDocument>& levels, Measure measure) {
    std::array<float, 3> sum{}, count{};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Bonus levels are skipped but still take up an index, so the thirds are cut by position
        // in the list and not by the number of normal levels.
        if (levels[i].isBonusLevel) continue;
        // Integer division: with 30 levels, indices 0 to 9 give 0, 10 to 19 give 1 and 20 to 29
        // give 2. The last one, 87 / 30, still stays within the array.
        std::size_t third = i * 3 / levels.size();
        sum[third] += static_cast<float>(measure(levels[i]));
        count[third] += 1.0f;
    }
    // Each third needs a normal level. With 30 levels and a bonus at every fifth there are eight
    // per third; with none the mean would be 0 / 0, a NaN, and the comparisons made on it would
    // fail.
    return {sum[0] / count[0], sum[1] / count[1], sum[2] / count[2]};
}

TEST(LevelContent, EveryCommittedFileIsValid) {
    std::vector<std::string> faults = LevelValidator::ValidateFolder(kFolder);
    std::string text;
    for (const std::string& fault : faults) text += fault + "\n";
    EXPECT_TRUE(faults.empty()) << text;
}

TEST(LevelContent, CommittedFilesAreTheGeneratorsOutput) {
    std::set<std::string> written;
    for (const LevelGenerator::File& file : LevelGenerator::Generate(LevelGenerator::kContentSeed)) {
        written.insert(file.name);
        EXPECT_EQ(ReadText(kFolder / file.name), file.text) << file.name << " differs: run level_generator --seed "
                                                            << LevelGenerator::kContentSeed << " --out content/levels";
    }
    // The loop above finds missing or changed files; this one finds extra ones, such as a level
    // left behind after the generator stopped writing it.
    for (const auto& entry : std::filesystem::directory_iterator(kFolder))
        EXPECT_TRUE(written.count(entry.path().filename().string())) << entry.path() << " is not generated";
}

TEST(LevelContent, EachListHasThirtyLevelsWithBonusLevelsAtEveryFifth) {
    for (const Mode& mode : Modes()) {
        ASSERT_EQ(mode.levels.size(), 30u) << mode.name;
        for (std::size_t i = 0; i < mode.levels.size(); ++i) {
            const LevelDocument& level = mode.levels[i];
            EXPECT_EQ(level.levelName, LevelGenerator::LevelName(mode.name, static_cast<int>(i) + 1));
            // Level numbers start at 1 and i at 0, so i = 4 is level 5, the first bonus level.
            EXPECT_EQ(level.isBonusLevel, (i + 1) % 5 == 0) << level.levelName;
        }
    }
}

TEST(LevelContent, EveryFifthLevelFromTheThirdIsACastleTheTableKnows) {
    const std::filesystem::path table =
        std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config" / "LevelAsset.json";
    EXPECT_EQ(LevelValidator::ValidateCastles(kFolder, table), std::vector<std::string>{});
    for (const Mode& mode : Modes()) {
        std::vector<int> castles;
        for (std::size_t i = 0; i < mode.levels.size(); ++i)
            if (mode.levels[i].castle) castles.push_back(static_cast<int>(i) + 1);
        // Castles sit at 3 plus multiples of 5, so they cannot fall on a bonus level, whose number
        // is itself a multiple of 5.
        EXPECT_EQ(castles, (std::vector<int>{3, 8, 13, 18, 23, 28})) << mode.name;
    }
}

TEST(LevelContent, BonusLevelsAreFullOfRunnersAndCoinsAndKillNobody) {
    for (const Mode& mode : Modes()) {
        // The first pass finds the highest densities among the normal levels, the second holds
        // each bonus level against them, so even the poorest bonus level must beat the richest
        // normal one. Counts are taken per metre, as a longer road could otherwise win by length
        // alone.
        float mostRunners = 0.0f, mostCoins = 0.0f;  // per metre, over the normal levels
        for (const LevelDocument& level : mode.levels) {
            if (level.isBonusLevel) continue;
            mostRunners = std::max(mostRunners, static_cast<float>(Runners(level)) / RunLength(level));
            mostCoins =
                std::max(mostCoins, static_cast<float>(Count(level, LevelItem::Kind::ItemCoin)) / RunLength(level));
        }
        for (const LevelDocument& level : mode.levels) {
            if (!level.isBonusLevel) continue;
            EXPECT_GT(static_cast<float>(Runners(level)) / RunLength(level), mostRunners) << level.levelName;
            EXPECT_GT(static_cast<float>(Count(level, LevelItem::Kind::ItemCoin)) / RunLength(level), mostCoins)
                << level.levelName;
            for (const LevelObstacle& obstacle : level.mapObstacle.cachedObstacleList)
                EXPECT_FALSE(LevelDocument::FindObstacleKind(obstacle.kind)->Lethal()) << level.levelName;
            EXPECT_TRUE(level.road.endLine.has_value()) << level.levelName;
        }
    }
}

TEST(LevelContent, EveryLevelHasItsPiecesAndSomeHaveAKey) {
    for (const Mode& mode : Modes()) {
        int keys = 0;
        for (const LevelDocument& level : mode.levels) {
            EXPECT_FALSE(level.road.cachedFencesTransform.empty()) << level.levelName;
            EXPECT_FALSE(level.road.lane.lines.empty()) << level.levelName;
            EXPECT_GT(Runners(level), 0u) << level.levelName;
            EXPECT_FALSE(level.mapObstacle.cachedObstacleList.empty()) << level.levelName;
            EXPECT_GT(Count(level, LevelItem::Kind::ItemCoin), 0u) << level.levelName;
            EXPECT_GT(Count(level, LevelItem::Kind::ItemJump), 0u) << level.levelName;
            EXPECT_GT(Count(level, LevelItem::Kind::ItemSpeedUp), 0u) << level.levelName;
            keys += level.key ? 1 : 0;
        }
        EXPECT_GT(keys, 0) << mode.name;
        EXPECT_LT(keys, 30) << mode.name;
    }
}

TEST(LevelContent, DifficultyRisesAlongEachList) {
    for (const Mode& mode : Modes()) {
        // Bonus levels are skipped and do not update this value, so level 6 is compared with level
        // 4. Starting at 0 lets the first level pass with any positive length.
        float previous = 0.0f;
        for (const LevelDocument& level : mode.levels) {
            if (level.isBonusLevel) continue;
            EXPECT_GT(RunLength(level), previous) << level.levelName << ": roads grow longer";
            previous = RunLength(level);
        }
        // Longer roads could raise the number of obstacles by themselves, so the density has to
        // rise as well. Means over thirds allow a single level to be easier than the one before
        // it.
        std::array<float, 3> density = ByThirds(mode.levels, ObstaclesPer100m);
        EXPECT_LT(density[0], density[1]) << mode.name;
        EXPECT_LT(density[1], density[2]) << mode.name;
        std::array<float, 3> count =
            ByThirds(mode.levels, [](const LevelDocument& l) { return l.mapObstacle.cachedObstacleList.size(); });
        EXPECT_LT(count[0], count[1]) << mode.name;
        EXPECT_LT(count[1], count[2]) << mode.name;
    }
}

TEST(LevelContent, HardIsDenserAndGivesFewerRunners) {
    const std::vector<LevelDocument>& normal = Modes()[0].levels;
    const std::vector<LevelDocument>& hard = Modes()[1].levels;
    // Runners are compared level by level, bonus levels included, so both lists must have the same
    // length; density is compared only as the means of thirds.
    for (std::size_t i = 0; i < normal.size(); ++i)
        EXPECT_LT(Runners(hard[i]), Runners(normal[i])) << hard[i].levelName;
    std::array<float, 3> normalDensity = ByThirds(normal, ObstaclesPer100m);
    std::array<float, 3> hardDensity = ByThirds(hard, ObstaclesPer100m);
    for (std::size_t third = 0; third < 3; ++third) EXPECT_GT(hardDensity[third], normalDensity[third]) << third;
}

TEST(LevelContent, ObstacleKindsComeInGraduallyAndAllWithinFifteenLevels) {
    for (const Mode& mode : Modes()) {
        std::set<std::string> seen;
        for (std::size_t i = 0; i < 15; ++i) {
            // Kinds new to this level are gathered apart and join the seen ones only after the
            // check, so a kind placed many times in one level counts once towards the limit of
            // three.
            std::set<std::string> fresh;
            for (const LevelObstacle& obstacle : mode.levels[i].mapObstacle.cachedObstacleList)
                if (!seen.count(obstacle.kind)) fresh.insert(obstacle.kind);
            EXPECT_LE(fresh.size(), 3u) << mode.levels[i].levelName << " brings in too many kinds at once";
            seen.insert(fresh.begin(), fresh.end());
        }
        // Only the kinds of the first 15 levels have been gathered, so one that makes its first
        // appearance at level 16 fails here.
        for (const LevelObstacleKind& kind : LevelDocument::ObstacleKinds())
            EXPECT_TRUE(seen.count(std::string(kind.kind))) << mode.name << " never shows " << kind.kind;
        EXPECT_EQ(mode.levels[0].mapObstacle.cachedObstacleList.front().kind, "O1") << "the first level starts easy";
    }
}

}  // namespace
