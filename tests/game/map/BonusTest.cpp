/*
 * Checks the row of bonus cubes from layout to scoring: Spawn builds the row hidden, SetVisible
 * shows it, and a touch by the boss colours a cube and writes its value into the game manager's
 * coinFactor. The tests deliver touches as trigger messages instead of moving bodies, so the order
 * of contacts is exact. What decides the outcome is state on the cube (already coloured), on the
 * boss's controller (grounded or airborne) and on its collider (enabled or not).
 */
#include "MapWorld.h"

#include "engine/core/Runtime.h"
#include "engine/physics/SphereCollider.h"
#include "game/fight/BossCollisionController.h"
#include "game/prefabs/BonusPrefabs.h"
#include "game/runner/BonusArea.h"
#include "game/runner/BonusCube.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The initialisers run after the MapWorld base is built, so the runtime already exists when they
// create objects. boss must stay declared ahead of controller and bossCollider, which are added to
// it.
struct BonusWorld : MapWorld {
    BonusArea* area = BonusPrefabs::BuildArea(nullptr)->GetComponent<BonusArea>();
    rt::GameObject* boss = rt::GameObject::Create("BossCollision");
    BossCollisionController* controller = boss->AddComponent<BossCollisionController>();
    rt::SphereCollider* bossCollider = boss->AddComponent<rt::SphereCollider>();

    BonusWorld() {
        controller->coll = bossCollider;
        area->cubeAmount = 10;
    }

    // A row as the boss meets it: laid out, then shown once the fight is won.
    void LayOutShown(int fromValue) {
        area->Spawn(glm::vec3(0.0f), fromValue);
        area->SetVisible(true);
    }

    void Touch(BonusCube& cube, rt::Component& other) {
        rt::Runtime::Get().lifecycle().SendTriggerEntered(cube.gameObject(), other);
    }
};

TEST(BonusArea, LaysOutARowOfLabelledCubesBehindThePivot) {
    BonusWorld world;
    world.area->Spawn(glm::vec3(0.0f, 0.0f, 228.0f), 3);

    ASSERT_EQ(world.area->cubeList.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        BonusCube& cube = *world.area->cubeList[i];
        EXPECT_EQ(cube.tmpValue->text(), "3." + std::to_string(i));
        // Cubes sit one cube depth apart, with the first offset from the pivot by kFirstCubeOffset
        // depths.
        EXPECT_FLOAT_EQ(cube.transform().position().z,
                        228.0f + (static_cast<float>(i) + BonusArea::kFirstCubeOffset) * cube.size.z);
        EXPECT_FALSE(cube.isColored);
    }
    EXPECT_FALSE(world.area->container->gameObject().activeSelf()) << "hidden until the fight is won";
    EXPECT_TRUE(world.area->boundary->gameObject().activeSelf());
    EXPECT_EQ(world.area->firstCubeView.get(), world.area->cubeList.front()->viewTF.get());

    world.area->Release();
    EXPECT_TRUE(world.area->cubeList.empty());
    EXPECT_FALSE(world.area->boundary->gameObject().activeSelf());
}

TEST(BonusArea, TheLastCubeTheBossReachesSetsTheCoinFactor) {
    BonusWorld world;
    world.LayOutShown(3);
    // Counted after the layout, so that a rise can come from the touches alone.
    const int before = world.Spawned();

    for (int i = 0; i < 5; ++i) world.Touch(*world.area->cubeList[static_cast<std::size_t>(i)], *world.bossCollider);

    // The fifth touch is on index 4 of a row starting at 3, so 3 + 4/10 = 3.4.
    EXPECT_FLOAT_EQ(world.game().coinFactor, 3.4f);
    EXPECT_TRUE(world.area->cubeList[4]->isColored);
    EXPECT_FALSE(world.area->cubeList[5]->isColored);
    EXPECT_EQ(world.Spawned(), before) << "airborne: no confetti";

    // A coloured cube touched again changes nothing.
    world.Touch(*world.area->cubeList[1], *world.bossCollider);
    EXPECT_FLOAT_EQ(world.game().coinFactor, 3.4f);
}

TEST(BonusArea, ALandingOnACubeThrowsConfetti) {
    BonusWorld world;
    world.LayOutShown(1);
    world.controller->isOnGrounded = true;
    const int before = world.Spawned();
    world.Touch(*world.area->cubeList[2], *world.bossCollider);
    EXPECT_FLOAT_EQ(world.game().coinFactor, 1.2f);
    EXPECT_EQ(world.Spawned(), before + 1);
}

TEST(BonusArea, OnlyTheBossWithItsColliderOnColoursACube) {
    BonusWorld world;
    world.LayOutShown(2);
    PlayerEntity* member = world.Member(true);
    world.Touch(*world.area->cubeList[0], *member->CachedCollider());
    world.bossCollider->SetEnabled(false);
    world.Touch(*world.area->cubeList[0], *world.bossCollider);

    EXPECT_FALSE(world.area->cubeList[0]->isColored);
    // A coloured first cube would have set 2.0 here, so zero shows that neither touch counted.
    EXPECT_FLOAT_EQ(world.game().coinFactor, 0.0f);
}

}  // namespace
