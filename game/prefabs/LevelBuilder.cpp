/*
 * Builds the scene objects of one level from its document, which is only read and so can be built
 * again. Build makes the root with its Level, then hangs the road, runner markers, obstacles,
 * pickups and key beneath it. The helpers share a pattern: a node at the planned pose, visible
 * shapes under it, and a collision box where something has to be hit or noticed. BuildRoad decides
 * from the castle and end line entries which line, stage and gate frame a road gets.
 */
#include "game/prefabs/LevelBuilder.h"

#include "engine/core/Log.h"
#include "game/flow/Level.h"
#include "game/flow/MapEntity.h"
#include "game/flow/MapObstacle.h"
#include "game/flow/Road.h"
#include "game/foundation/EntityTemp.h"
#include "game/foundation/Layers.h"
#include "game/foundation/Tags.h"
#include "game/prefabs/GatePrefab.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/prefabs/MapShapes.h"
#include "game/prefabs/ObstaclePrefabs.h"
#include "game/runner/ItemKey.h"
#include "game/runner/Obstacle.h"
#include "game/runner/PlayerEntity.h"

#include <cmath>

namespace {

using rt::MeshKind;
using namespace MapShapes;

constexpr float kFenceHeight = 1.0f;
constexpr float kFenceThickness = 0.3f;
// Height of the trigger over a line; the visible checks are only 0.03 thick.
constexpr float kLineHeight = 3.0f;

rt::Transform* Point(const char* name, rt::Transform* parent, const LevelTransform& pose) {
    return &Node(name, parent, pose.position, pose.rotation)->transform();
}

// The slab is 0.5 thick and centred at y = -0.25, which puts its top at y = 0, the height that
// dashes and lines are laid on. Lengthwise its centre is half its length past startZ: a start of
// -10 and a length of 200 give 90, covering -10 to 190.
void BuildSurface(const LevelRoad& road, rt::Transform* at) {
    rt::GameObject* surface = Node("Surface", at, glm::vec3(0.0f, -0.25f, road.startZ + 0.5f * road.length));
    const glm::vec3 size(road.width, 0.5f, road.length);
    Shape("Asphalt", &surface->transform(), MeshKind::Box, glm::vec3(0.0f), size, kRoad);
    // The crowd stands on the flat road by itself (the player's crowd holds
    // every member's feet on its top): the physics world is spared a contact
    // between the surface and each of a thousand members, every step.
    Box(*surface, size, glm::vec3(0.0f), false, Tags::Ground, Layers::Default.Get())
        ->SetCollisionGroup(PlayerEntity::kCrowdCollisionGroup);
}

rt::GameObject* BuildLane(const LevelLane& lane, rt::Transform* at) {
    rt::GameObject* marking = Node("Lane", at);
    // Only whole periods get a dash: a lane from 0 to 100 gives floor(100 / 6) = 16, the last one
    // from 90 to 93, and the rest stays bare. An end before the start gives a negative count and
    // no dashes.
    const int dashes = static_cast<int>(std::floor((lane.endZ - lane.startZ) / LevelBuilder::kDashPeriod));
    for (float x : lane.lines)
        for (int i = 0; i < dashes; ++i)
            Shape("Dash", &marking->transform(), MeshKind::Box,
                  glm::vec3(x, 0.01f,
                            lane.startZ + static_cast<float>(i) * LevelBuilder::kDashPeriod + 0.5f * LevelBuilder::kDashLength),
                  glm::vec3(0.15f, 0.02f, LevelBuilder::kDashLength), kLaneMark);
    return marking;
}

// The planned position is the fence's foot, so the parts are raised by half their height. The
// length runs along the fence's own z and the rotation aims it. The solid box covers the rail but
// not the cap.
rt::GameObject* BuildFence(const LevelFence& fence, rt::Transform* at, int boundaryLayer) {
    rt::GameObject* piece = Node("Fence", at, fence.transform.position, fence.transform.rotation);
    Shape("Rail", &piece->transform(), MeshKind::Box, glm::vec3(0.0f, 0.5f * kFenceHeight, 0.0f),
          glm::vec3(kFenceThickness, kFenceHeight, fence.length), kFence);
    Shape("Cap", &piece->transform(), MeshKind::Box, glm::vec3(0.0f, kFenceHeight + 0.05f, 0.0f),
          glm::vec3(kFenceThickness + 0.1f, 0.1f, fence.length), kHazardWhite);
    Box(*piece, glm::vec3(kFenceThickness, kFenceHeight, fence.length), glm::vec3(0.0f, 0.5f * kFenceHeight, 0.0f),
        false, Tags::Untagged, boundaryLayer);
    return piece;
}

// The line across the road that ends the run: a trigger with the line's tag.
void BuildLine(const char* name, std::string_view tag, const LevelTransform& pose, float width, rt::Transform* at) {
    rt::GameObject* line = Node(name, at, pose.position, pose.rotation);
    // Fourteen checks share whatever width the road has: at width 14 each is 1 wide and the first
    // is centred at x = -6.5. The count is repeated in the sizes below.
    for (int i = 0; i < 14; ++i)
        Shape("Check", &line->transform(), MeshKind::Box,
              glm::vec3(-0.5f * width + (static_cast<float>(i) + 0.5f) * width / 14.0f, 0.015f, 0.0f),
              glm::vec3(width / 14.0f, 0.03f, 1.0f), i % 2 == 0 ? kDark : kHazardWhite);
    // One box spans all the checks, so the line is noticed anywhere across the road; the tag tells
    // which line it is.
    Box(*line, glm::vec3(width, kLineHeight, 1.0f), glm::vec3(0.0f, 0.5f * kLineHeight, 0.0f), true, tag,
        Layers::Default.Get());
}

// The stage the fighter leaps onto, from its foot to behind the boss.
void BuildStage(const LevelRoad& road, rt::Transform* at) {
    // The block runs from the stage point to 4 past the boss: points at z = 200 and 212 make it 16
    // long, centred at 208. The boss point must lie beyond front - 4 for the length to stay
    // positive.
    const float front = road.cachedBossStageTransform.position.z;
    const float back = road.cachedBossFightTransform.position.z + 4.0f;
    rt::GameObject* stage =
        Node("Stage", at, glm::vec3(0.0f, 0.5f * LevelBuilder::kStageHeight - 0.01f, 0.5f * (front + back)));
    // Leaves 1 unit of road free on either side, so the road has to be wider than 2.
    const glm::vec3 size(road.width - 2.0f, LevelBuilder::kStageHeight, back - front);
    Shape("Block", &stage->transform(), MeshKind::Box, glm::vec3(0.0f), size, kStage);
    Box(*stage, size, glm::vec3(0.0f), false, Tags::Ground, Layers::Default.Get());
}

// The pillars leave 12.2 between them, and the arch, from 7.8 to 8.6 high, overlaps their tops at
// 8.
void BuildGateFrame(rt::Transform* frame) {
    for (float x : {-6.5f, 6.5f})
        Shape("Pillar", frame, MeshKind::Box, glm::vec3(x, 4.0f, 0.0f), glm::vec3(0.8f, 8.0f, 0.8f), kHazardRed);
    Shape("Arch", frame, MeshKind::Box, glm::vec3(0.0f, 8.2f, 0.0f), glm::vec3(14.0f, 0.8f, 0.8f), kHazardWhite);
}

// The named points are made for every kind of level, even one without a fight, so the Road's
// transforms are set in each case.
Road* BuildRoad(const LevelDocument& document, rt::Transform* at) {
    const LevelRoad& plan = document.road;
    rt::GameObject* object = Node("Road", at);
    auto* road = object->AddComponent<Road>();
    road->width = plan.width;
    rt::Transform* t = &object->transform();

    BuildSurface(plan, t);
    road->lane = BuildLane(plan.lane, t);
    const int boundaryLayer = Layers::Boundary.Get();
    rt::Transform* fences = &Node("Fences", t)->transform();
    road->cachedFencesTransform.reserve(plan.cachedFencesTransform.size());
    for (const LevelFence& fence : plan.cachedFencesTransform)
        road->cachedFencesTransform.push_back(BuildFence(fence, fences, boundaryLayer));

    road->gateTemplate = &GatePrefab::Template();
    road->gateContainer = Point("GateContainer", t, plan.gateContainer);
    road->cachedGateTransform = Point("GateFrame", t, plan.cachedGateTransform);
    // A castle level's run ends at the castle: no stage, no glass gate.
    const bool castle = document.castle.has_value();
    // Only the shapes depend on the castle: the GateFrame node exists on castle levels too.
    if (!castle) BuildGateFrame(road->cachedGateTransform.get());
    road->cachedMergeLineTransform = Point("MergeLine", t, plan.cachedMergeLineTransform);
    road->cachedBossStageTransform = Point("BossStage", t, plan.cachedBossStageTransform);
    road->cachedPlayerFightTransform = Point("PlayerFight", t, plan.cachedPlayerFightTransform);
    road->cachedBossFightTransform = Point("BossFight", t, plan.cachedBossFightTransform);
    road->cachedCameraFightTransform = Point("CameraFight", t, plan.cachedCameraFightTransform);
    road->cachedBonusAreaTransform = Point("BonusArea", t, plan.cachedBonusAreaTransform);
    road->cachedCastleFightTransform = Point("CastleFight", t, plan.cachedCastleFightTransform);

    // Bonus levels end at their end line and have no fight; the merge line
    // then only marks the progress range.
    if (plan.endLine) {
        // The end line entry decides here, not isBonusLevel: a road that has one gets neither the
        // merge trigger nor the stage.
        BuildLine("EndLine", Tags::EndLine, *plan.endLine, plan.width, t);
    } else {
        BuildLine("MergeLineTrigger", Tags::MergeLine, plan.cachedMergeLineTransform, plan.width, t);
        // A castle level keeps the merge trigger and only goes without the block.
        if (!castle) BuildStage(plan, t);
    }
    return road;
}

// Each marker is a bare position with an EntityTemp, switched off once listed; the list keeps the
// document's order.
MapEntity* BuildMapEntity(const LevelMapEntity& plan, rt::Transform* at) {
    rt::GameObject* object = Node("MapEntity", at);
    auto* mapEntity = object->AddComponent<MapEntity>();
    mapEntity->entityTempTFList.reserve(plan.entityTempTFList.size());
    for (const glm::vec3& position : plan.entityTempTFList) {
        rt::GameObject* marker = Node("EntityTemp", &object->transform(), position);
        mapEntity->entityTempTFList.push_back(marker->AddComponent<EntityTemp>());
        marker->SetActive(false);
    }
    return mapEntity;
}

// Takes the whole document, not just the obstacle plan, because the error message names the level.
MapObstacle* BuildMapObstacle(const LevelDocument& document, rt::Transform* at) {
    rt::GameObject* object = Node("MapObstacle", at);
    auto* mapObstacle = object->AddComponent<MapObstacle>();
    mapObstacle->cachedObstacleList.reserve(document.mapObstacle.cachedObstacleList.size());
    for (const LevelObstacle& plan : document.mapObstacle.cachedObstacleList) {
        Obstacle* obstacle = ObstaclePrefabs::Build(plan, &object->transform());
        if (!obstacle) rt::Log::Error("{}: unknown obstacle kind '{}'", document.levelName, plan.kind);
        mapObstacle->cachedObstacleList.emplace_back(obstacle);
    }
    return mapObstacle;
}

}  // namespace

rt::GameObject* LevelBuilder::Build(const LevelDocument& document, rt::Transform* parent) {
    rt::GameObject* root = Node(document.levelName, parent);
    auto* level = root->AddComponent<Level>();
    level->levelName = document.levelName;
    level->isBonusLevel = document.isBonusLevel;
    // Without a castle entry castleKey keeps the Level's default, and the same goes for the key
    // below.
    if (document.castle) level->castleKey = document.castle->key;
    level->road = BuildRoad(document, &root->transform());
    level->mapEntity = BuildMapEntity(document.mapEntity, &root->transform());
    level->mapObstacle = BuildMapObstacle(document, &root->transform());
    rt::Transform* items = &Node("Items", &root->transform())->transform();
    // Unlike the key, pickups are not recorded in the Level; they are placed as children of the
    // Items node.
    for (const LevelItem& item : document.items) ItemPrefabs::Build(item, items);
    if (document.key) level->key = ItemPrefabs::BuildKey(*document.key, &root->transform());
    return root;
}
