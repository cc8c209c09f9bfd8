/*
 * Builds the levels of modes 0 and 1 through a live world and checks the hierarchy each one
 * yields, then checks how levels are looked up, counted and grouped by number. Only the build test
 * needs a MapWorld; the lookup and counting tests fill a MapAsset by hand, and the grouping test
 * calls a static function.
 */
#include "MapWorld.h"

#include "tests/support/LogCapture.h"

#include "game/flow/Level.h"
#include "game/flow/LevelIndicator.h"
#include "game/flow/MapAsset.h"
#include "game/flow/MapEntity.h"
#include "game/flow/MapObstacle.h"
#include "game/flow/Road.h"
#include "game/runner/Obstacle.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// Every shipped level builds into a complete hierarchy without a word in the log.
TEST(LevelContent, EveryLevelFileBuildsQuietly) {
    MapWorld world;
    // Declared after the world, so lines logged while the world starts up are not counted.
    LogCapture log;
    for (int mode : {0, 1}) {
        const MapAsset& asset = MapPrefabs::Asset(mode);
        ASSERT_EQ(asset.levelsList.size(), 30u) << "mode " << mode;
        for (const LevelTemplate* level : asset.levelsList) {
            rt::GameObject* built = level->Instantiate();
            ASSERT_NE(built, nullptr);
            const Level* root = built->GetComponent<Level>();
            ASSERT_NE(root, nullptr) << level->name();
            EXPECT_EQ(root->levelName, level->name());
            EXPECT_EQ(root->isBonusLevel, level->isBonusLevel);
            ASSERT_TRUE(root->road && root->mapEntity && root->mapObstacle) << level->name();
            EXPECT_TRUE(root->road->GetMergeLineTransform() && root->road->GetBossFightTransform() &&
                        root->road->GetBonusAreaTransform() && root->road->GetCameraFightTransform())
                << level->name();
            for (const auto& obstacle : root->mapObstacle->cachedObstacleList) EXPECT_TRUE(obstacle) << level->name();
            rt::GameObject::Destroy(built);
            // A frame runs before the next level is built, so anything logged during that step
            // also fails the test.
            world.app().Step();
        }
    }
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// The templates own the levels and the asset holds raw pointers to them, which stay valid as the
// vector grows because each template is its own heap object. The builder returns null, so these
// levels are not for instantiating.
struct ListFixture {
    std::vector<std::unique_ptr<LevelTemplate>> templates;
    MapAsset asset;
    explicit ListFixture(std::initializer_list<bool> bonus) {
        for (bool isBonus : bonus) {
            templates.push_back(std::make_unique<LevelTemplate>("L", isBonus, [](rt::Transform*) { return nullptr; }));
            asset.levelsList.push_back(templates.back().get());
        }
    }
};

TEST(MapAsset, IdsOutsideTheListGiveTheSecondLevel) {
    ListFixture list({false, false, true, false});
    // Ids count from 1: id 3 gives templates[2].
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(list.asset.GetLevel(id), list.templates[id - 1].get());
    for (int id : {0, 5, -3, 100}) EXPECT_EQ(list.asset.GetLevel(id), list.templates[1].get()) << id;
}

TEST(MapAsset, CountsTheBonusLevelsUpToAndIncludingTheId) {
    ListFixture list({false, false, true, false, true});
    // Indexed by id. Levels 3 and 5 are bonus, so id 3 already counts itself, id 4 stays at 1 and
    // id 5 gives 2.
    const std::array<int, 6> expected{0, 0, 0, 1, 1, 2};
    for (int id = 0; id <= 5; ++id) EXPECT_EQ(list.asset.GetTotalBonusLevelBefore(id), expected[id]) << id;
}

TEST(LevelIndicator, ShowsTheBlockOfFiveEndingInTheNextBossLevel) {
    struct Case {
        int level;
        std::array<int, 5> block;
    };
    // Level 10 closes its own block and 11 opens the next; 0 falls into the first block.
    for (const Case& c : {Case{7, {6, 7, 8, 9, 10}}, Case{10, {6, 7, 8, 9, 10}}, Case{0, {1, 2, 3, 4, 5}},
                          Case{1, {1, 2, 3, 4, 5}}, Case{11, {11, 12, 13, 14, 15}}})
        EXPECT_EQ(LevelIndicator::GetLevelArray(c.level), c.block) << c.level;
}

}  // namespace
