/*
 * Builds the 24 obstacle kinds of the road as trees of primitive shapes and triggers. A kind
 * string becomes a number, BuildKind picks the builder for it, and the builder starts with Root,
 * adds shapes and colliders under the Location node and fills the fields of its obstacle class.
 * Two routes lead in: Template keeps one prefab per kind with fallback tuning, and Build makes a
 * placed obstacle with the level's tuning. Both finish by collecting the renderers, which needs
 * the whole tree to exist.
 */
#include "game/prefabs/ObstaclePrefabs.h"

#include "engine/physics/Rigidbody.h"
#include "game/foundation/Layers.h"
#include "game/foundation/Tags.h"
#include "game/prefabs/MapShapes.h"
#include "game/runner/BombObstacle.h"
#include "game/runner/BounceObstacle.h"
#include "game/runner/BoxingObstacle.h"
#include "game/runner/DestroyObstacle.h"
#include "game/runner/MaceObstacle.h"
#include "game/runner/Obstacle23rd.h"
#include "game/runner/Obstacle24.h"
#include "game/runner/RotateOstacle.h"
#include "game/runner/SawBladeObstacle.h"
#include "game/runner/StaticObstacle.h"
#include "game/runner/ThornObstacle.h"

#include <array>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

namespace {

using rt::MeshKind;
using namespace MapShapes;

// Sizes the template table and bounds KindNumber. BuildKind needs a case for every number from 1
// up to it, because the template function dereferences what BuildKind returns.
constexpr int kKindCount = 24;

// Looked up once per build rather than once per collider.
struct BuildLayers {
    int obstacle = Layers::Obstacle.Get();
    int obstacle24 = Layers::Obstacle24.Get();
};

// Every kind starts from a root carrying its class, and the part under it
// that a left-side placement mirrors, which holds everything else.
template <class T>
T* Root(int kind, rt::Transform* parent, rt::Transform*& location) {
    // The root takes the placement pose and Location the mirroring, so the two do not overwrite
    // each other. `location` comes back through the parameter for the builders to hang their parts
    // on.
    rt::GameObject* root = Node("Obstacle_O" + std::to_string(kind), parent);
    root->SetTag(std::string(Tags::Obstacle));
    auto* obstacle = root->AddComponent<T>();
    location = &Node("Location", &root->transform())->transform();
    obstacle->cachedLocationTransform = location;
    return obstacle;
}

// A trigger of the obstacle's own, tagged so the crowd reports it.
rt::BoxCollider* OwnTrigger(Obstacle& obstacle, rt::Transform* at, const glm::vec3& size, const glm::vec3& center,
                            const BuildLayers& layers) {
    // The trigger gets a node of its own under the Location, so it stays put while moving parts
    // turn or slide. Listing it in colliderArray makes it the obstacle's own, unlike the triggers
    // Killer adds.
    rt::GameObject* holder = Node("Trigger", at);
    rt::BoxCollider* collider = Box(*holder, size, center, true, Tags::Obstacle, layers.obstacle);
    obstacle.colliderArray.push_back(collider);
    return collider;
}

// A moving part that kills by itself: a StaticObstacle of its own with its trigger.
void Killer(rt::GameObject& part, const glm::vec3& size, const glm::vec3& center, const BuildLayers& layers) {
    // The component goes on the moving part itself, so the trigger travels with it. The collider
    // is listed with this inner StaticObstacle and not with the outer obstacle, which keeps a
    // deadly part apart from a button's trigger.
    auto* killer = part.AddComponent<StaticObstacle>();
    killer->colliderArray.push_back(Box(part, size, center, true, Tags::Obstacle, layers.obstacle));
}

// ---- the fixed kinds ---------------------------------------------------------------------------

Obstacle* RedCube(int kind, rt::Transform* parent, const BuildLayers& layers) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<StaticObstacle>(kind, parent, at);
    // Centre height 0.75 is half the side, which stands the cube on the road; the trigger repeats
    // the visible box exactly.
    HazardBox("Cube", at, glm::vec3(0.0f, 0.75f, 0.0f), glm::vec3(1.5f), 3);
    OwnTrigger(*obstacle, at, glm::vec3(1.5f), glm::vec3(0.0f, 0.75f, 0.0f), layers);
    return obstacle;
}

Obstacle* RedWall(int kind, rt::Transform* parent, const BuildLayers& layers) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<StaticObstacle>(kind, parent, at);
    HazardBox("Wall", at, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(4.0f, 2.0f, 1.0f), 8);
    OwnTrigger(*obstacle, at, glm::vec3(4.0f, 2.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f), layers);
    return obstacle;
}

Obstacle* SpikeBed(int kind, rt::Transform* parent, const BuildLayers& layers) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<StaticObstacle>(kind, parent, at);
    Shape("Plate", at, MeshKind::Box, glm::vec3(0.0f, 0.05f, 0.0f), glm::vec3(3.0f, 0.1f, 2.0f), kHazardWhite);
    // Columns stand at x -1.125, -0.375, 0.375 and 1.125, rows at z -0.5 and 0.5, placed at the
    // plate's top, 0.1. The trigger's height of 0.8 is the plate's 0.1 plus the spike's 0.7.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            Shape("Spike", at, MeshKind::Cone,
                  glm::vec3(-1.125f + 0.75f * static_cast<float>(column), 0.1f, -0.5f + static_cast<float>(row)),
                  glm::vec3(0.6f, 0.7f, 0.6f), kHazardRed);
    OwnTrigger(*obstacle, at, glm::vec3(3.0f, 0.8f, 2.0f), glm::vec3(0.0f, 0.4f, 0.0f), layers);
    return obstacle;
}

Obstacle* Pillar(int kind, rt::Transform* parent, const BuildLayers& layers) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<StaticObstacle>(kind, parent, at);
    // A cylinder's y scale is half its height, so 0.375 makes a ring 0.75 tall. The centres 0.375,
    // 1.125, 1.875 and 2.625 stack four of them without gaps up to 3, the height of the trigger.
    for (int ring = 0; ring < 4; ++ring)
        Shape("Ring", at, MeshKind::Cylinder, glm::vec3(0.0f, 0.375f + 0.75f * static_cast<float>(ring), 0.0f),
              glm::vec3(1.2f, 0.375f, 1.2f), ring % 2 == 0 ? kHazardRed : kHazardWhite);
    OwnTrigger(*obstacle, at, glm::vec3(1.2f, 3.0f, 1.2f), glm::vec3(0.0f, 1.5f, 0.0f), layers);
    return obstacle;
}

Obstacle* GlassPane(int kind, rt::Transform* parent, const BuildLayers& layers) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<DestroyObstacle>(kind, parent, at);
    Shape("Glass", at, MeshKind::Box, glm::vec3(0.0f, 1.25f, 0.0f), glm::vec3(3.0f, 2.5f, 0.2f), kGlass);
    Shape("Rim", at, MeshKind::Box, glm::vec3(0.0f, 2.55f, 0.0f), glm::vec3(3.1f, 0.1f, 0.3f), kHazardRed);
    // Deeper than the pane it covers: 0.5 against 0.2, so it reaches 0.15 out from either face and
    // meets a runner just before the glass does.
    OwnTrigger(*obstacle, at, glm::vec3(3.0f, 2.5f, 0.5f), glm::vec3(0.0f, 1.25f, 0.0f), layers);
    return obstacle;
}

Obstacle* Barrel(int kind, rt::Transform* parent, const BuildLayers& layers) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<DestroyObstacle>(kind, parent, at);
    Shape("Barrel", at, MeshKind::Cylinder, glm::vec3(0.0f, 0.7f, 0.0f), glm::vec3(1.2f, 0.7f, 1.2f), kHazardRed);
    for (float y : {0.35f, 1.05f})
        Shape("Band", at, MeshKind::Cylinder, glm::vec3(0.0f, y, 0.0f), glm::vec3(1.25f, 0.06f, 1.25f), kHazardWhite);
    OwnTrigger(*obstacle, at, glm::vec3(1.2f, 1.4f, 1.2f), glm::vec3(0.0f, 0.7f, 0.0f), layers);
    return obstacle;
}

Obstacle* Bomb(int kind, rt::Transform* parent, const BuildLayers& layers) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<BombObstacle>(kind, parent, at);
    Shape("Bomb", at, MeshKind::Sphere, glm::vec3(0.0f, 0.6f, 0.0f), glm::vec3(1.2f), kDark);
    Shape("Cap", at, MeshKind::Cylinder, glm::vec3(0.0f, 1.2f, 0.0f), glm::vec3(0.35f, 0.1f, 0.35f), kSteel);
    Shape("Fuse", at, MeshKind::Cylinder, glm::vec3(0.1f, 1.4f, 0.0f), glm::vec3(0.08f, 0.15f, 0.08f), kHazardWhite,
          glm::vec3(0.0f, 0.0f, -25.0f));
    Shape("Spark", at, MeshKind::Sphere, glm::vec3(0.18f, 1.58f, 0.0f), glm::vec3(0.18f), kGold);
    // Covers the round body from 0 to 1.2; cap, fuse and spark rise past its top and are for show.
    OwnTrigger(*obstacle, at, glm::vec3(1.2f), glm::vec3(0.0f, 0.6f, 0.0f), layers);
    return obstacle;
}

Obstacle* BrickWall(int kind, rt::Transform* parent, const BuildLayers& layers) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<DestroyObstacle>(kind, parent, at);
    constexpr int kColumns = 5;
    constexpr int kRows = 4;
    // Bricks are 0.95 by 0.45 on a grid of 1 by 0.5, which leaves joints of 0.05. Odd rows shift
    // by 0.1, so the vertical joints do not line up.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            Shape("Brick", at, MeshKind::Box,
                  glm::vec3(-2.0f + static_cast<float>(column) + (row % 2 == 0 ? 0.0f : 0.1f),
                            0.25f + 0.5f * static_cast<float>(row), 0.0f),
                  glm::vec3(0.95f, 0.45f, 0.8f), (row + column) % 2 == 0 ? kHazardRed : kHazardWhite);
    OwnTrigger(*obstacle, at, glm::vec3(5.0f, 2.0f, 0.8f), glm::vec3(0.0f, 1.0f, 0.0f), layers);
    return obstacle;
}

// ---- hoppers -----------------------------------------------------------------------------------

Obstacle* Hopper(int kind, rt::Transform* parent, const BuildLayers& layers, float size, bool ball, bool spiked,
                 const BounceTuning& tuning) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<BounceObstacle>(kind, parent, at);
    rt::GameObject* body = Node("Body", at);
    // A ball is as tall as it is wide, a block half that: size 3 gives a block 1.5 high with its
    // centre at 0.75. The centre is lifted inside Body, whose origin stays on the road, so a scale
    // put on Body acts from the ground up.
    const float height = ball ? size : 0.5f * size;
    const glm::vec3 centre(0.0f, 0.5f * height, 0.0f);
    if (ball) {
        Shape("Ball", &body->transform(), MeshKind::Sphere, centre, glm::vec3(size), kHazardRed);
        Shape("Band", &body->transform(), MeshKind::Torus, centre, glm::vec3(size * 1.02f), kHazardWhite);
    } else {
        HazardBox("Block", &body->transform(), centre, glm::vec3(size, height, size), 4);
    }
    // Four spikes stand on the top face; the low bit of i picks the x side and i < 2 the z side,
    // giving four corners at 0.3 of the size from the middle.
    if (spiked)
        for (int i = 0; i < 4; ++i)
            Shape("Spike", &body->transform(), MeshKind::Cone,
                  centre + glm::vec3((i % 2 == 0 ? -0.3f : 0.3f) * size, 0.5f * height, (i < 2 ? -0.3f : 0.3f) * size),
                  glm::vec3(0.3f * size), kHazardWhite);
    // Attached to Body and not through OwnTrigger, whose fixed node would stay on the road while
    // the hopper is in the air.
    obstacle->colliderArray.push_back(
        Box(*body, glm::vec3(size, height, size), centre, true, Tags::Obstacle, layers.obstacle));
    obstacle->bounceTarget = &body->transform();
    obstacle->bounceHeight = tuning.bounceHeight;
    obstacle->bounceTimes = tuning.bounceTimes;
    obstacle->bounceScale = tuning.bounceScale;
    obstacle->bounceScaleTimes = tuning.bounceScaleTimes;
    return obstacle;
}

// ---- rotating kinds ----------------------------------------------------------------------------

rt::RotateMode ToRotateMode(LevelRotateMode mode) {
    // There is no default label, so a compiler can warn when an enumerator is added; Fast, and a
    // value outside the enum, reach the return at the end.
    switch (mode) {
        case LevelRotateMode::FastBeyond360: return rt::RotateMode::FastBeyond360;
        case LevelRotateMode::LocalAxisAdd: return rt::RotateMode::LocalAxisAdd;
        case LevelRotateMode::Fast: break;
    }
    return rt::RotateMode::Fast;
}

rt::LoopType ToLoopType(LevelLoopType type) {
    switch (type) {
        case LevelLoopType::Yoyo: return rt::LoopType::Yoyo;
        case LevelLoopType::Incremental: return rt::LoopType::Incremental;
        case LevelLoopType::Restart: break;
    }
    return rt::LoopType::Restart;
}

// Leaves the pivot empty: what the caller hangs below rotateTarget turns, what it hangs below `at`
// stays still. `at` is passed on from Root for that.
RotateOstacle* Rotator(int kind, rt::Transform* parent, rt::Transform*& at, const glm::vec3& pivot,
                       const RotateTuning& tuning) {
    auto* obstacle = Root<RotateOstacle>(kind, parent, at);
    obstacle->rotateTarget = &Node("Pivot", at, pivot)->transform();
    obstacle->rotateStartValue = tuning.rotateStartValue;
    obstacle->rotateEndValue = tuning.rotateEndValue;
    obstacle->rotateTimes = tuning.rotateTimes;
    obstacle->delay = tuning.delay;
    obstacle->rotateMode = ToRotateMode(tuning.rotateMode);
    obstacle->loopType = ToLoopType(tuning.loopType);
    return obstacle;
}

// A striped bar of `length` across the pivot, with its trigger.
void Bar(RotateOstacle& obstacle, float length, float yaw, const BuildLayers& layers) {
    rt::GameObject* bar = Node("Bar", obstacle.rotateTarget.get(), glm::vec3(0.0f), glm::vec3(0.0f, yaw, 0.0f));
    HazardBox("Stripes", &bar->transform(), glm::vec3(0.0f), glm::vec3(length, 0.5f, 0.5f), 9);
    obstacle.colliderArray.push_back(
        Box(*bar, glm::vec3(length, 0.6f, 0.6f), glm::vec3(0.0f), true, Tags::Obstacle, layers.obstacle));
}

Obstacle* SpinningBars(int kind, rt::Transform* parent, const BuildLayers& layers, float length, int bars,
                       const RotateTuning& tuning) {
    rt::Transform* at = nullptr;
    RotateOstacle* obstacle = Rotator(kind, parent, at, glm::vec3(0.0f, 0.9f, 0.0f), tuning);
    Shape("Post", at, MeshKind::Cylinder, glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0.6f, 0.5f, 0.6f), kSteel);
    OwnTrigger(*obstacle, at, glm::vec3(0.6f, 1.0f, 0.6f), glm::vec3(0.0f, 0.5f, 0.0f), layers);
    // A bar sticks out both ways, so half a turn is shared out: one bar lies at 0 degrees, two at
    // 0 and 90.
    for (int i = 0; i < bars; ++i) Bar(*obstacle, length, 180.0f * static_cast<float>(i) / static_cast<float>(bars), layers);
    return obstacle;
}

Obstacle* SwingingHammer(int kind, rt::Transform* parent, const BuildLayers& layers, const RotateTuning& tuning) {
    rt::Transform* at = nullptr;
    RotateOstacle* obstacle = Rotator(kind, parent, at, glm::vec3(0.0f, 6.0f, 0.0f), tuning);
    for (float x : {-6.5f, 6.5f})
        Shape("Post", at, MeshKind::Box, glm::vec3(x, 3.0f, 0.0f), glm::vec3(0.4f, 6.0f, 0.4f), kSteel);
    Shape("Beam", at, MeshKind::Box, glm::vec3(0.0f, 6.2f, 0.0f), glm::vec3(13.4f, 0.4f, 0.4f), kSteel);
    rt::Transform* arm = obstacle->rotateTarget.get();
    Shape("Rod", arm, MeshKind::Box, glm::vec3(0.0f, -2.6f, 0.0f), glm::vec3(0.2f, 5.2f, 0.2f), kSteel);
    // The pivot is 6 up, so hanging straight the head's centre is at 0.75 and its underside at
    // 0.25. Swung 60 degrees, the centre is about 4.5 to the side and about 3.4 up.
    rt::GameObject* head = Node("Head", arm, glm::vec3(0.0f, -5.25f, 0.0f));
    HazardBox("Stripes", &head->transform(), glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 1.5f), 4);
    obstacle->colliderArray.push_back(
        Box(*head, glm::vec3(2.0f, 1.0f, 1.5f), glm::vec3(0.0f), true, Tags::Obstacle, layers.obstacle));
    return obstacle;
}

Obstacle* SlammingHammer(int kind, rt::Transform* parent, const BuildLayers& layers, const RotateTuning& tuning) {
    rt::Transform* at = nullptr;
    // The hinge is at z -3 and the head 5.25 along the arm, so with the arm at 0 degrees the head
    // lands at z 2.25 and spans 0 to 1 above the road.
    RotateOstacle* obstacle = Rotator(kind, parent, at, glm::vec3(0.0f, 0.5f, -3.0f), tuning);
    Shape("Hinge", at, MeshKind::Box, glm::vec3(0.0f, 0.25f, -3.0f), glm::vec3(1.2f, 0.5f, 0.5f), kSteel);
    rt::Transform* arm = obstacle->rotateTarget.get();
    Shape("Handle", arm, MeshKind::Box, glm::vec3(0.0f, 0.0f, 2.25f), glm::vec3(0.3f, 0.3f, 4.5f), kSteel);
    rt::GameObject* head = Node("Head", arm, glm::vec3(0.0f, 0.0f, 5.25f));
    HazardBox("Stripes", &head->transform(), glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 1.5f), 4);
    obstacle->colliderArray.push_back(
        Box(*head, glm::vec3(2.0f, 1.0f, 1.5f), glm::vec3(0.0f), true, Tags::Obstacle, layers.obstacle));
    return obstacle;
}

// ---- saws --------------------------------------------------------------------------------------

Obstacle* Saw(int kind, rt::Transform* parent, const BuildLayers& layers, float bladeRadius,
              const SawBladeTuning& tuning) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<SawBladeObstacle>(kind, parent, at);
    // The saw starts at -reach, and the slot is drawn for travel to +reach with a blade radius to
    // spare at both ends: a reach of 5 and a radius of 1 give a slot 12 long.
    const float reach = tuning.rangeValue * tuning.rangeFactor;
    rt::GameObject* range = Node("Range", at);
    Shape("Slot", &range->transform(), MeshKind::Box, glm::vec3(0.0f, 0.02f, 0.0f),
          glm::vec3(2.0f * reach + 2.0f * bladeRadius, 0.04f, 0.3f), kDark);
    rt::GameObject* saw = Node("Saw", at, glm::vec3(-reach, SawBladeObstacle::kBladeHeight, 0.0f));
    // The gear lies flat; the blade stands across the road.
    Shape("Blade", &saw->transform(), MeshKind::Gear, glm::vec3(0.0f), glm::vec3(2.0f * bladeRadius, 1.0f,
          2.0f * bladeRadius), kSteel, glm::vec3(90.0f, 0.0f, 0.0f));
    Shape("Hub", &saw->transform(), MeshKind::Cylinder, glm::vec3(0.0f), glm::vec3(0.3f * bladeRadius, 0.15f,
          0.3f * bladeRadius), kHazardRed, glm::vec3(90.0f, 0.0f, 0.0f));
    // Blade and hub have their own quarter turn while the saw node is built unturned, so the box
    // is given in upright terms: the blade's diameter across and up, and 0.3 along the road.
    Killer(*saw, glm::vec3(2.0f * bladeRadius, 2.0f * bladeRadius, 0.3f), glm::vec3(0.0f), layers);
    obstacle->rangeTarget = &range->transform();
    obstacle->sawTarget = &saw->transform();
    obstacle->rangeValue = tuning.rangeValue;
    obstacle->rangeFactor = tuning.rangeFactor;
    obstacle->rotateValue = tuning.rotateValue;
    obstacle->rotateTimes = tuning.rotateTimes;
    obstacle->delay = tuning.delay;
    obstacle->moveSpeed = tuning.moveSpeed;
    return obstacle;
}

// ---- mechanisms --------------------------------------------------------------------------------

// The red-and-white button on the road the mechanisms start from.
rt::Transform* Button(rt::Transform* at) {
    // Makes the shapes alone; the builder that calls it adds the trigger over them.
    rt::GameObject* button = Node("Button", at);
    Shape("Cap", &button->transform(), MeshKind::Cylinder, glm::vec3(0.0f, 0.1f, 0.0f), glm::vec3(1.6f, 0.1f, 1.6f),
          kHazardRed);
    Shape("Ring", &button->transform(), MeshKind::Torus, glm::vec3(0.0f, 0.12f, 0.0f), glm::vec3(1.8f),
          kHazardWhite);
    return &button->transform();
}

// Takes the base class, so punchers and thorns share it. The start position is also where those
// builders create the target, so the part is in its place before the first move.
void SetBoxing(BoxingObstacle& obstacle, const BoxingTuning& tuning) {
    obstacle.targetStartPos = tuning.targetStartPos;
    obstacle.targetEndPos = tuning.targetEndPos;
    obstacle.punchDuration = tuning.punchDuration;
}

Obstacle* Puncher(int kind, rt::Transform* parent, const BuildLayers& layers, float partRadius, bool glove,
                  const BoxingTuning& tuning) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<BoxingObstacle>(kind, parent, at);
    obstacle->button_TF = Button(at);
    // Two triggers with separate owners: this one over the button belongs to the obstacle, the one
    // on the puncher to its own StaticObstacle.
    OwnTrigger(*obstacle, at, glm::vec3(2.0f, 0.5f, 2.0f), glm::vec3(0.0f, 0.25f, 0.0f), layers);
    rt::GameObject* target = Node("Puncher", at, tuning.targetStartPos);
    // The full width of the part. A glove of radius 1 is a ball 2 across; a pad of radius 1.5 is 3
    // high and deep but 1.5 thick.
    const float size = 2.0f * partRadius;
    if (glove) {
        Shape("Glove", &target->transform(), MeshKind::Sphere, glm::vec3(0.0f), glm::vec3(size), kHazardRed);
        Shape("Cuff", &target->transform(), MeshKind::Cylinder, glm::vec3(0.8f * partRadius, 0.0f, 0.0f),
              glm::vec3(0.8f * size, 0.2f * size, 0.8f * size), kHazardWhite, glm::vec3(0.0f, 0.0f, 90.0f));
    } else {
        HazardBox("Pad", &target->transform(), glm::vec3(0.0f), glm::vec3(0.5f * size, size, size), 2);
    }
    // Starts at the part's edge and runs 4 units along +x, which is behind the part when it
    // punches as in kPunch, from x 6 to x 1.
    Shape("Arm", &target->transform(), MeshKind::Box, glm::vec3(partRadius + 2.0f, 0.0f, 0.0f),
          glm::vec3(4.0f, 0.25f, 0.25f), kSteel);
    // A cube as wide as the part, which ends where the arm begins, so the arm has no trigger.
    Killer(*target, glm::vec3(size), glm::vec3(0.0f), layers);
    obstacle->target_TF = &target->transform();
    SetBoxing(*obstacle, tuning);
    return obstacle;
}

// Each mace hangs from a hinge at a road side; its holder is turned half
// round, so the same roll that the class gives swings it up and over onto the road.
rt::Transform* Mace(rt::Transform* at, float side, float outward, const BuildLayers& layers) {
    // The half turn of the holder flips x. On the left, outward 1 puts the head at -6 - 4 = -10,
    // and half a roll of the hinge brings it to -6 + 4 = -2. The right side mirrors this, from 10
    // to 2.
    rt::GameObject* holder = Node("MaceHolder", at, glm::vec3(side * 6.0f, 0.6f, 0.0f), glm::vec3(0.0f, 180.0f, 0.0f));
    rt::GameObject* hinge = Node("Hinge", &holder->transform());
    Shape("Rod", &hinge->transform(), MeshKind::Box, glm::vec3(outward * 2.0f, 0.0f, 0.0f),
          glm::vec3(4.0f, 0.2f, 0.2f), kSteel);
    rt::GameObject* head = Node("Head", &hinge->transform(), glm::vec3(outward * 4.0f, 0.0f, 0.0f));
    Shape("Ball", &head->transform(), MeshKind::Sphere, glm::vec3(0.0f), glm::vec3(1.4f), kHazardRed);
    for (const glm::vec3& spike : {glm::vec3(0, 0.75f, 0), glm::vec3(0, -0.75f, 0), glm::vec3(0, 0, 0.75f),
                                   glm::vec3(0, 0, -0.75f)})
        Shape("Spike", &head->transform(), MeshKind::Sphere, spike, glm::vec3(0.35f), kHazardWhite);
    Killer(*head, glm::vec3(1.5f), glm::vec3(0.0f), layers);
    return &hinge->transform();
}

Obstacle* Maces(int kind, rt::Transform* parent, const BuildLayers& layers) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<MaceObstacle>(kind, parent, at);
    obstacle->button_TF = Button(at);
    obstacle->buttonCollider = OwnTrigger(*obstacle, at, glm::vec3(2.0f, 0.5f, 2.0f), glm::vec3(0.0f, 0.25f, 0.0f),
                                          layers);
    // In the turned holders local +x points out of the road on the left, local -x on the right.
    obstacle->left_Mace_TF = Mace(at, -1.0f, 1.0f, layers);
    obstacle->right_Mace_TF = Mace(at, 1.0f, -1.0f, layers);
    return obstacle;
}

Obstacle* Thorns(int kind, rt::Transform* parent, const BuildLayers& layers, float width, float depth,
                 const BoxingTuning& tuning) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<ThornObstacle>(kind, parent, at);
    Shape("Grate", at, MeshKind::Box, glm::vec3(0.0f, 0.02f, 0.0f), glm::vec3(width, 0.04f, depth), kDark);
    OwnTrigger(*obstacle, at, glm::vec3(width, 0.5f, depth), glm::vec3(0.0f, 0.25f, 0.0f), layers);
    // With kThorns this node starts 1 below the road, where the kill box spans y -1 to -0.4; fully
    // raised, the box spans 0 to 0.6.
    rt::GameObject* thorns = Node("Thorns", at, tuning.targetStartPos);
    // Truncated to whole thorns on a 0.75 grid: 3 by 3 gives 4 columns and 4 rows, 5 by 1.5 gives
    // 6 and 2. The first stands half a step, 0.375, in from the edge.
    const int columns = static_cast<int>(width / 0.75f);
    const int rows = static_cast<int>(depth / 0.75f);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            Shape("Thorn", &thorns->transform(), MeshKind::Cone,
                  glm::vec3(-0.5f * width + 0.375f + 0.75f * static_cast<float>(column), 0.0f,
                            -0.5f * depth + 0.375f + 0.75f * static_cast<float>(row)),
                  glm::vec3(0.45f, 0.8f, 0.45f), (row + column) % 2 == 0 ? kHazardRed : kHazardWhite);
    // Short, so that lowered thorns stay clear of the runners' feet and only
    // rising ones meet them.
    Killer(*thorns, glm::vec3(width, 0.6f, depth), glm::vec3(0.0f, 0.3f, 0.0f), layers);
    obstacle->target_TF = &thorns->transform();
    SetBoxing(*obstacle, tuning);
    return obstacle;
}

// A flap lying on the road with its hinge at the edge; its kill zone sits
// just below the surface, so it only meets runners as it folds up through them.
rt::Transform* Flap(rt::Transform* at, float side, const BuildLayers& layers) {
    // `side` is -1 for left and 1 for right, and the 6-wide leaf is centred 3 inward of the hinge:
    // the left one covers x -6 to 0, the right one 0 to 6, so they meet in the middle.
    rt::GameObject* hinge = Node("Flap", at, glm::vec3(side * 6.0f, 0.0f, 0.0f));
    const float inward = -side;
    HazardBox("Leaf", &hinge->transform(), glm::vec3(inward * 3.0f, 0.05f, 0.0f), glm::vec3(6.0f, 0.1f, 3.0f), 6);
    // Spans y -0.3 to -0.05 while the flap is flat. It is on the hinge itself, so it turns with
    // the leaf.
    Killer(*hinge, glm::vec3(6.0f, 0.25f, 3.0f), glm::vec3(inward * 3.0f, -0.175f, 0.0f), layers);
    return &hinge->transform();
}

Obstacle* Flaps(int kind, rt::Transform* parent, const BuildLayers& layers) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<Obstacle23rd>(kind, parent, at);
    OwnTrigger(*obstacle, at, glm::vec3(12.0f, 0.5f, 3.0f), glm::vec3(0.0f, 0.25f, 0.0f), layers);
    obstacle->left_TF = Flap(at, -1.0f, layers);
    obstacle->right_TF = Flap(at, 1.0f, layers);
    return obstacle;
}

Obstacle* BoxPile(int kind, rt::Transform* parent, const BuildLayers& layers) {
    rt::Transform* at = nullptr;
    auto* obstacle = Root<Obstacle24>(kind, parent, at);
    OwnTrigger(*obstacle, at, glm::vec3(3.0f, 1.0f, 3.0f), glm::vec3(0.0f, 0.5f, 0.0f), layers);
    // Three layers of 0.8 crates, four, two and one, with centres at 0.4, 1.2 and 2.0 so that they
    // rest on one another.
    constexpr std::array<glm::vec3, 7> kBoxes{{{-0.75f, 0.4f, -0.75f},
                                               {0.75f, 0.4f, -0.75f},
                                               {-0.75f, 0.4f, 0.75f},
                                               {0.75f, 0.4f, 0.75f},
                                               {0.0f, 1.2f, -0.4f},
                                               {0.0f, 1.2f, 0.4f},
                                               {0.0f, 2.0f, 0.0f}}};
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        rt::GameObject* box = Node("Box", at, kBoxes[i], glm::vec3(0.0f, 15.0f * static_cast<float>(i), 0.0f));
        Shape("Crate", &box->transform(), MeshKind::Box, glm::vec3(0.0f), glm::vec3(0.8f),
              i % 2 == 0 ? kHazardRed : kHazardWhite);
        // Solid, since a trigger would let the crates fall through the road and each other. Its
        // tag and layer differ from those of the pile's own trigger.
        Box(*box, glm::vec3(0.8f), glm::vec3(0.0f), false, Tags::Obstacle24, layers.obstacle24);
        auto* body = box->AddComponent<rt::Rigidbody>();
        // A light crate: the pile's impulse throws it metres.
        body->SetMass(1.0f);
        body->SetDrag(1.0f);
        obstacle->rigidbodyArray.push_back(body);
    }
    return obstacle;
}

// ---- the table ---------------------------------------------------------------------------------

template <class T>
T TuningOr(const ObstacleTuning& tuning, const T& fallback) {
    // The tuning is a variant: get_if gives null when it holds another type, so a level's tuning
    // meant for a different class is passed over and the fallback used.
    const T* given = std::get_if<T>(&tuning);
    return given ? *given : fallback;
}

// The tuning each template has when a level file gives none.
const RotateTuning kSpin{{0, 0, 0}, {0, 360, 0}, 2.5f, 0.0f, LevelRotateMode::FastBeyond360, LevelLoopType::Restart};
// Yoyo turns back at the end value, so the hammer goes from -60 to 60 and back without a jump.
const RotateTuning kSwing{{0, 0, -60}, {0, 0, 60}, 1.4f, 0.0f, LevelRotateMode::Fast, LevelLoopType::Yoyo};
// From 80 degrees raised down to flat, then back up the same way.
const RotateTuning kSlam{{-80, 0, 0}, {0, 0, 0}, 1.15f, 0.0f, LevelRotateMode::Fast, LevelLoopType::Yoyo};
const BounceTuning kHop{1.8f, 0.8f, 0.7f, 0.2f};
const SawBladeTuning kLongSaw{5.0f, 1.0f, {0, 0, -360}, 0.5f, 0.35f, 5.25f};
const SawBladeTuning kShortSaw{2.5f, 1.0f, {0, 0, -360}, 0.5f, 0.4f, 5.6f};
const BoxingTuning kPunch{{6.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, 0.45f};
// Ends at 0, level with the road, coming from 1 below; kPunch instead moves sideways at height 1.
const BoxingTuning kThorns{{0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.5f};

// The tuning reaches the hoppers, rotators, saws, punchers and thorns; the fixed kinds, maces,
// flaps and box pile ignore it. Several kinds share a builder and differ in the numbers passed: 8,
// 9 and 20 are a ball of 2, a block of 3 and a spiked block of 1.6.
Obstacle* BuildKind(int kind, const ObstacleTuning& tuning, rt::Transform* parent) {
    const BuildLayers layers;
    switch (kind) {
        case 1: return RedCube(kind, parent, layers);
        case 2: return RedWall(kind, parent, layers);
        case 3: return SpikeBed(kind, parent, layers);
        case 4: return Pillar(kind, parent, layers);
        case 5: return GlassPane(kind, parent, layers);
        case 6: return Barrel(kind, parent, layers);
        case 7: return Bomb(kind, parent, layers);
        case 8: return Hopper(kind, parent, layers, 2.0f, true, false, TuningOr(tuning, kHop));
        case 9: return Hopper(kind, parent, layers, 3.0f, false, false, TuningOr(tuning, kHop));
        case 10: return SpinningBars(kind, parent, layers, 9.0f, 1, TuningOr(tuning, kSpin));
        case 11: return SwingingHammer(kind, parent, layers, TuningOr(tuning, kSwing));
        case 12: return SpinningBars(kind, parent, layers, 7.0f, 2, TuningOr(tuning, kSpin));
        case 13: return Saw(kind, parent, layers, 1.0f, TuningOr(tuning, kLongSaw));
        case 14: return Saw(kind, parent, layers, 0.75f, TuningOr(tuning, kShortSaw));
        case 15: return Puncher(kind, parent, layers, 1.0f, true, TuningOr(tuning, kPunch));
        case 16: return Puncher(kind, parent, layers, 1.5f, false, TuningOr(tuning, kPunch));
        case 17: return Maces(kind, parent, layers);
        case 18: return Thorns(kind, parent, layers, 3.0f, 3.0f, TuningOr(tuning, kThorns));
        case 19: return Thorns(kind, parent, layers, 5.0f, 1.5f, TuningOr(tuning, kThorns));
        case 20: return Hopper(kind, parent, layers, 1.6f, false, true, TuningOr(tuning, kHop));
        case 21: return SlammingHammer(kind, parent, layers, TuningOr(tuning, kSlam));
        case 22: return BrickWall(kind, parent, layers);
        case 23: return Flaps(kind, parent, layers);
        case 24: return BoxPile(kind, parent, layers);
        default: return nullptr;
    }
}

// 1..24 for "O1".."O24", else 0.
int KindNumber(std::string_view kind) {
    if (kind.size() < 2 || kind.front() != 'O') return 0;
    int number = 0;
    const auto [end, error] = std::from_chars(kind.data() + 1, kind.data() + kind.size(), number);
    // The number must use up the rest of the name: O7x stops early and gives 0, as do a number too
    // big for int and, by the range test below, O25.
    if (error != std::errc() || end != kind.data() + kind.size()) return 0;
    return number >= 1 && number <= kKindCount ? number : 0;
}

// Searches the finished tree, moving parts included, so it has to run after the last shape is
// added. assign replaces the former list, so a second call would not double it.
void KeepRenderers(Obstacle& obstacle) {
    std::vector<rt::MeshRenderer*> renderers;
    obstacle.gameObject().GetComponentsInChildren(renderers, true);
    obstacle.meshRendererArray.assign(renderers.begin(), renderers.end());
}

}  // namespace

const rt::Prefab* ObstaclePrefabs::Template(std::string_view kind) {
    // Filled once, on the first call, and kept to the end of the program, so the returned pointers
    // stay valid. The inner lambda copies n because it outlives the loop.
    static const std::array<std::unique_ptr<rt::Prefab>, kKindCount> templates = [] {
        std::array<std::unique_ptr<rt::Prefab>, kKindCount> made;
        for (int n = 1; n <= kKindCount; ++n)
            made[static_cast<std::size_t>(n - 1)] =
                std::make_unique<rt::Prefab>("Obstacle_O" + std::to_string(n), [n](rt::Transform* parent) {
                    // monostate stands for no tuning, so TuningOr picks the fallbacks.
                    Obstacle* obstacle = BuildKind(n, std::monostate{}, parent);
                    KeepRenderers(*obstacle);
                    return &obstacle->gameObject();
                });
        return made;
    }();
    const int number = KindNumber(kind);
    return number ? templates[static_cast<std::size_t>(number - 1)].get() : nullptr;
}

Obstacle* ObstaclePrefabs::Build(const LevelObstacle& obstacle, rt::Transform* parent) {
    const int number = KindNumber(obstacle.kind);
    if (!number) return nullptr;
    Obstacle* built = BuildKind(number, obstacle.tuning, parent);
    rt::Transform& root = built->transform();
    root.SetLocalPosition(obstacle.transform.position);
    root.SetLocalEulerAngles(obstacle.transform.rotation);
    // The value is cast straight across, so ObstacleLocation has to number the sides as the level
    // data does. Root has set cachedLocationTransform by this point.
    built->SetLocation(static_cast<ObstacleLocation>(obstacle.location));
    KeepRenderers(*built);
    return built;
}
