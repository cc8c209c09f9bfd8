/*
 * Drives MapController through a level's life: load, start, crossing the line and teardown, plus
 * the switch between the two modes. Levels come from small documents turned into templates, so
 * positions and runner counts are known in advance. Loading builds the road at once but spawns the
 * runners about a tenth of a second later, so tests that count runners step the app first. The
 * saved level and mode data steer the key, the level list and the sky.
 */
#include "MapWorld.h"

#include "engine/render/RenderSettings.h"
#include "game/data/DataLevel.h"
#include "game/data/DataPlayer.h"
#include "game/flow/Level.h"
#include "game/flow/MapAsset.h"
#include "game/flow/MapEntity.h"
#include "game/flow/MapObstacle.h"
#include "game/flow/Road.h"
#include "game/runner/Gate.h"
#include "game/runner/ItemKey.h"
#include "game/runner/Obstacle.h"
#include "game/services/SkyBoxController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A short road with `runners` markers, two obstacles and, if asked, a key.
LevelDocument SmallLevel(const std::string& name, int runners, bool withKey) {
    LevelDocument document;
    document.levelName = name;
    document.road.startZ = -20.0f;
    document.road.length = 120.0f;
    document.road.width = 14.0f;
    document.road.lane = {0.0f, 60.0f, {-1.4f, 1.4f}};
    document.road.cachedFencesTransform = {{{{-7.3f, 0.0f, 30.0f}, {}}, 60.0f}, {{{7.3f, 0.0f, 30.0f}, {}}, 60.0f}};
    document.road.cachedMergeLineTransform.position = {0.0f, 0.0f, 60.0f};
    document.road.cachedBossStageTransform.position = {0.0f, 0.0f, 70.0f};
    document.road.cachedBossFightTransform.position = {0.0f, 1.5f, 84.0f};
    document.road.gateContainer.position = {0.0f, 0.0f, 92.0f};
    // Markers stand four to a row, with rows one unit apart: marker 5 goes to x = 1, z = 31.
    for (int i = 0; i < runners; ++i)
        document.mapEntity.entityTempTFList.push_back({static_cast<float>(i % 4), 0.0f, 30.0f + static_cast<float>(i / 4)});
    LevelObstacle cube;
    cube.kind = "O1";
    cube.transform.position = {3.0f, 0.0f, 40.0f};
    LevelObstacle bar;
    bar.kind = "O10";
    bar.transform.position = {-2.0f, 0.0f, 50.0f};
    document.mapObstacle.cachedObstacleList = {cube, bar};
    if (withKey) document.key = glm::vec3(0.0f, 0.0f, 45.0f);
    return document;
}

// Owns the templates that the asset's raw pointers refer to. Both modes share the one asset unless
// a test replaces it, so the mode makes no difference by default.
struct MapControllerWorld : MapWorld {
    std::vector<std::unique_ptr<LevelTemplate>> templates;
    MapAsset asset;
    MapController* map = nullptr;

    explicit MapControllerWorld(std::vector<LevelDocument> documents) {
        for (LevelDocument& document : documents) {
            // The documents are taken by value and moved from here, so they are spent once the
            // templates exist.
            templates.push_back(MapPrefabs::MakeTemplate(std::move(document)));
            asset.levelsList.push_back(templates.back().get());
        }
        rt::GameObject* holder = rt::GameObject::Create("Map", nullptr);
        // The holder stays inactive until both asset pointers are set, so that the controller does
        // not start up with empty ones.
        holder->SetActive(false);
        map = holder->AddComponent<MapController>();
        map->mapAsset_Normal = &asset;
        map->mapAsset_Wide = &asset;
        holder->SetActive(true);
    }

    // Runners standing on the road now.
    int Runners() const {
        std::vector<PlayerEntity*> members;
        // The false leaves inactive objects out, so members resting in the pool are not counted.
        rt::Runtime::Get().scenes().FindComponents(members, false);
        return static_cast<int>(members.size());
    }
};

TEST(MapController, LoadsTheLevelWithItsRoadGateFencesAndRunnersAMomentLater) {
    MapControllerWorld world({SmallLevel("A", 6, false), SmallLevel("B", 9, false)});
    // The limit follows from the length of the level list, here two templates, before any level is
    // loaded.
    EXPECT_EQ(world.game().maxLevel, 2);

    world.map->OnLevelLoad(2);
    Level* level = world.map->level.get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelName, "B");
    EXPECT_EQ(&level->transform().parent()->gameObject(), &world.map->gameObject());
    EXPECT_EQ(level->entityTotal, 9);
    EXPECT_TRUE(level->road->gate);
    for (const auto& fence : level->road->cachedFencesTransform) EXPECT_TRUE(fence->activeSelf());
    for (const auto& obstacle : level->mapObstacle->cachedObstacleList) EXPECT_TRUE(obstacle->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(world.map->GetMergeLineTransform()->position().z, 60.0f);
    // The level is complete at this point but its runners are still pending.
    EXPECT_EQ(world.Runners(), 0);

    // Eight frames are about 0.13 s, just past the delay before the runners appear.
    world.app().Steps(8);
    EXPECT_EQ(world.Runners(), 9);
    for (const auto& runner : level->mapEntity->cachedPlayerEntityList) {
        // Runners from the road start out neutral, at a size between 0.5 and 0.85.
        EXPECT_FALSE(runner->IsControl());
        EXPECT_GE(runner->GetSize(), 0.5f);
        EXPECT_LE(runner->GetSize(), 0.85f);
    }
}

TEST(MapController, TwoLoadsWithinATenthOfASecondSpawnOneSetOfRunners) {
    MapControllerWorld world({SmallLevel("A", 6, false), SmallLevel("B", 9, false)});
    world.map->OnLevelLoad(1);
    // The second load arrives while the runners of the first are still pending. If that first
    // spawn were not dropped, the count below could reach 6 + 9 = 15.
    world.app().Steps(3);  // 0.05 s
    world.map->OnLevelLoad(2);
    world.app().Steps(20);

    EXPECT_EQ(world.Runners(), 9);
    EXPECT_EQ(world.map->level->levelName, "B");
}

TEST(MapController, TearingALevelDownTakesItAndItsRunnersAway) {
    MapControllerWorld world({SmallLevel("A", 6, false), SmallLevel("B", 9, false)});
    world.map->OnLevelLoad(1);
    world.app().Steps(10);
    ASSERT_EQ(world.Runners(), 6);
    // A second reference to the same level, kept to tell apart two results: the object itself is
    // gone, and the controller has let go of it.
    rt::Ref<Level> level = world.map->level;

    world.map->DestroyCurrentLevel();
    // The teardown is checked after a frame, which gives the destruction time to happen.
    world.app().Step();

    EXPECT_EQ(world.Runners(), 0);
    EXPECT_FALSE(level);
    EXPECT_FALSE(world.map->level);
    EXPECT_EQ(world.map->GetBossFightTransform(), nullptr);
}

TEST(MapController, ATemplateWithoutALevelLoadsNothingFurther) {
    MapControllerWorld world({SmallLevel("A", 6, false), SmallLevel("B", 9, false)});
    // Its builder makes an object with no Level component. It takes index 1, which is level id 2.
    const LevelTemplate bareLevel("Bare", false, [](rt::Transform* parent) { return rt::GameObject::Create("Bare", parent); });
    world.asset.levelsList[1] = &bareLevel;

    world.map->OnLevelLoad(2);
    world.app().Steps(10);

    EXPECT_FALSE(world.map->level);
    EXPECT_FALSE(world.map->road);
    EXPECT_EQ(world.Runners(), 0);
}

TEST(MapController, TheKeyShowsAtStartOnlyWhenTheLevelProgressAllowsIt) {
    MapControllerWorld world({SmallLevel("A", 0, true), SmallLevel("B", 0, true)});
    world.map->OnLevelLoad(1);
    ItemKey* key = world.map->level->key.get();
    ASSERT_NE(key, nullptr);

    // With the latest key taken at level 3, starting level 3 keeps the key hidden and starting
    // level 4 shows it. The level number is passed to OnLevelStart, so one loaded level serves for
    // both.
    world.Data<DataLevel>().SetLatestKeyCollectted(3);
    world.map->OnLevelStart(3);
    EXPECT_FALSE(key->gameObject().activeSelf());
    world.map->OnLevelStart(4);
    EXPECT_TRUE(key->gameObject().activeSelf());
}

TEST(MapController, TheModePicksTheLevelListAndTheSky) {
    MapControllerWorld world({SmallLevel("A", 0, false), SmallLevel("B", 0, false)});
    rt::GameObject* sky = rt::GameObject::Create("Sky", nullptr);
    auto* settings = sky->AddComponent<rt::RenderSettings>();
    const glm::vec4 normalFog{0.8f, 0.9f, 1.0f, 1.0f};
    const glm::vec4 hardFog{0.9f, 0.6f, 0.6f, 1.0f};
    // The entries are ordered by mode: index 0 is the sky of mode 0 and index 1 that of mode 1.
    sky->AddComponent<SkyBoxController>()->skyBoxDatasList = {{{}, normalFog}, {{}, hardFog}};
    MapAsset hard;
    // Three entries against the normal list's two, so maxLevel also tells which list is in use.
    hard.levelsList = {world.asset.levelsList[1], world.asset.levelsList[0], world.asset.levelsList[1]};
    world.map->mapAsset_Wide = &hard;

    world.Data<DataPlayer>().SetMode(1);
    // The list and the sky are checked after this call, which applies the saved mode.
    world.map->ReloadMapAsset();
    EXPECT_EQ(world.map->currentMapAsset, &hard);
    EXPECT_EQ(world.game().maxLevel, 3);
    EXPECT_EQ(settings->fogColor(), hardFog);

    // Going back to mode 0 shows that the list and the fog are replaced on each reload and not
    // just set the first time.
    world.Data<DataPlayer>().SetMode(0);
    world.map->ReloadMapAsset();
    EXPECT_EQ(world.map->currentMapAsset, &world.asset);
    EXPECT_EQ(settings->fogColor(), normalFog);
}

TEST(MapController, PassingTheLineTakesTheLaneAndObstaclesAway) {
    MapControllerWorld world({SmallLevel("A", 0, false), SmallLevel("B", 0, false)});
    world.map->OnLevelLoad(1);
    Level& level = *world.map->level;
    level.OnPassedTheLine();
    // The lane and the obstacles are switched off but still exist, so their references remain
    // usable. The gate is different: after HideGate the road no longer refers to one.
    EXPECT_FALSE(level.road->lane->activeSelf());
    for (const auto& obstacle : level.mapObstacle->cachedObstacleList) EXPECT_FALSE(obstacle->gameObject().activeSelf());
    level.HideGate();
    EXPECT_FALSE(level.road->gate);
}

}  // namespace
