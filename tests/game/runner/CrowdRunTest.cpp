/*
 * Plays short scenes of a running crowd headlessly and checks steering, joining, jumping and
 * speed-ups on the members' own state. A test builds its own CrowdWorld, and Run() has to come
 * before Press, because it puts the first member under control and registers the crowd for
 * touches. Simulated time passes only in Steps and Seconds, at 60 frames a second, so a check made
 * with no step in between sees the immediate effect of a call. Distances and speeds are in world
 * units, with z pointing along the road and x across it.
 */
#include "CrowdWorld.h"
#include "engine/core/Runtime.h"
#include "game/runner/AnimationKeyHash.h"
#include "game/runner/CharacterAnimation.h"
#include "game/runner/ItemJump.h"

#include <gtest/gtest.h>

#include <algorithm>

using crowd_test::CrowdWorld;

namespace {

glm::vec4 BodyColor(PlayerEntity* entity) {
    return entity->characterAnimation->currentAnimator->body_SMR->color();
}

// Zero faces along the road and 180 faces back, the way Neutral places its runners.
float Yaw(const PlayerEntity* entity) { return rt::rotation::ToEuler(entity->transform().rotation()).y; }

// Matches by address, so a different runner with equal state does not count as listed.
bool Listed(const Player* player, const PlayerEntity* entity) {
    return std::any_of(player->entitiesList.begin(), player->entitiesList.end(),
                       [entity](const rt::Ref<PlayerEntity>& e) { return e.get() == entity; });
}

}  // namespace

TEST(CrowdRunTest, HoldingRunsDraggingSteersLiftingStops) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    ASSERT_TRUE(Listed(world.player, first));
    const glm::vec3 start = first->GetPosition();

    world.Press();
    world.Seconds(0.5f);
    EXPECT_TRUE(world.player->isTouch);
    EXPECT_NEAR(first->cachedRigidbody->velocity().z, 5.0f, 0.2f);
    // At 5 units a second, half a second covers about 2.5; asking for 1.5 leaves room for getting
    // up to speed.
    EXPECT_GT(first->GetPosition().z, start.z + 1.5f);
    EXPECT_NEAR(first->GetPosition().x, start.x, 0.05f);

    // Dragging right 10 px a frame (0.2 steering units) moves it right and leans it right.
    for (int i = 1; i <= 30; ++i) {
        // The first move is already 10 px from the press at 270 and the last ends at 570, where
        // the finger is lifted later, so the lift itself adds no sideways travel.
        world.Drag(270.0f + 10.0f * static_cast<float>(i));
        world.Steps(1);
    }
    EXPECT_NEAR(first->cachedRigidbody->velocity().x, 0.2f, 0.02f);
    // 0.2 units a second over 30 frames is about 0.1, so the bound asks for half of that.
    EXPECT_GT(first->GetPosition().x, start.x + 0.05f);
    EXPECT_GT(Yaw(first), 0.05f);
    EXPECT_FLOAT_EQ(world.player->inputValue, 0.2f);

    world.Lift(570.0f);
    world.Steps(2);
    EXPECT_FALSE(world.player->isTouch);
    EXPECT_TRUE(first->cachedRigidbody->isKinematic());
    EXPECT_EQ(first->cachedRigidbody->velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(rt::rotation::Angle(first->transform().rotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-3f);
    const float stoppedAt = first->GetPosition().z;
    world.Seconds(0.5f);
    EXPECT_FLOAT_EQ(first->GetPosition().z, stoppedAt);
}

TEST(CrowdRunTest, TouchedRunnerJoinsTurnsForwardAndTakesTheSkin) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    PlayerEntity* grey = world.Neutral({0.0f, 0.0f, 4.0f});
    world.Steps(1);
    EXPECT_EQ(BodyColor(grey), world.Skin(0)->mainColor);
    EXPECT_FALSE(grey->IsControl());

    world.Press();
    // Stops on the frame the runner joins. The cap of 120 frames is two seconds, about 10 units of
    // running for a gap of about 4, so a missed touch fails the assert below instead of looping
    // forever.
    for (int i = 0; i < 120 && !grey->IsControl(); ++i) world.Steps(1);
    ASSERT_TRUE(grey->IsControl());
    EXPECT_TRUE(Listed(world.player, grey));
    EXPECT_EQ(grey->PlayerControl(), world.player);
    EXPECT_EQ(world.player->entityCollected, 2);
    // The grey runner already wears skin 0, so if the crowd wore it too, the colour check below
    // would pass without any change of skin.
    ASSERT_NE(world.player->skinData, world.Skin(0));
    EXPECT_EQ(BodyColor(grey), world.player->skinData->mainColor);
    world.Seconds(0.35f);
    EXPECT_LT(std::abs(Yaw(grey)), 5.0f);  // turned from facing back to facing along the road
    EXPECT_GT(grey->cachedRigidbody->velocity().z, 3.0f);
    EXPECT_GT(first->GetPosition().z, 3.0f);
}

TEST(CrowdRunTest, ANeutralRunnerTouchedByAnotherNeutralStaysNeutral) {
    CrowdWorld world;
    world.Run();
    PlayerEntity* a = world.Neutral({3.0f, 0.0f, 10.0f});
    PlayerEntity* b = world.Neutral({-3.0f, 0.0f, 10.0f});
    world.Steps(1);
    // The two stand 6 units apart and never meet, so the contact is delivered by hand.
    rt::Runtime::Get().lifecycle().SendTriggerEntered(a->gameObject(), *b->cachedCollider);
    EXPECT_FALSE(a->IsControl());
    EXPECT_EQ(BodyColor(a), world.Skin(0)->mainColor);
    EXPECT_EQ(world.player->entitiesList.size(), 1u);
}

TEST(CrowdRunTest, RunnersStandingTogetherJoinTogetherWithTheOneTouched) {
    CrowdWorld world;
    world.Run();
    // Three grey runners shoulder to shoulder across the road; the crowd's
    // first member runs past the first of them only.
    std::vector<PlayerEntity*> group;
    for (float x : {0.0f, 0.6f, 1.2f}) group.push_back(world.Neutral({x, 0.0f, 5.0f}));
    // Sideways, this leaves 0.5 to the nearest grey runner but 1.1 and 1.7 to the others, so those
    // two have to join through their neighbour.
    world.player->FirstEntity()->transform().SetPosition({-0.5f, 0.0f, 0.0f});
    world.Steps(1);
    world.Press();
    for (int i = 0; i < 120 && !group[0]->IsControl(); ++i) world.Steps(1);
    ASSERT_TRUE(group[0]->IsControl()) << "the touched runner did not join";
    // The neighbours get one frame more than the touched runner to follow it in.
    world.Steps(1);
    for (std::size_t i = 1; i < group.size(); ++i) EXPECT_TRUE(Listed(world.player, group[i])) << "runner " << i;
    EXPECT_EQ(world.player->entityCollected, 4);
}

TEST(CrowdRunTest, ASmallCrowdTakenOneBehindAnotherRunsAsAGroup) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    std::vector<PlayerEntity*> crowd{first};
    // These three alone span 3 units of road. Equal speeds would keep that span, so the 2-unit
    // limit below is met only if they close up.
    for (float z : {-1.5f, -3.0f, -4.5f}) crowd.push_back(world.Member({0.0f, 0.0f, z}));
    world.Press();
    world.Seconds(2.0f);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (PlayerEntity* member : crowd) {
        const glm::vec3 at = member->GetPosition();
        minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
        minZ = std::min(minZ, at.z), maxZ = std::max(maxZ, at.z);
    }
    EXPECT_LE(maxZ - minZ, 2.0f) << "still strung out along the road";
    EXPECT_GE(maxX - minX, 0.6f) << "still in single file";
    world.Lift();
}

TEST(CrowdRunTest, TenMembersCrossingOneJumpPadAllJump) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    std::vector<PlayerEntity*> members{first};
    // Gives x from -3.5 to 4.5; with the first member moved to -4.5, ten stand abreast one unit
    // apart, all within the pad's reach of -6 to 6.
    for (int i = 1; i < 10; ++i) members.push_back(world.Member({-4.5f + static_cast<float>(i), 0.0f, 0.0f}));
    first->transform().SetPosition({-4.5f, 0.0f, 0.0f});

    rt::GameObject* pad = rt::GameObject::Create("JumpPad");
    pad->SetTag(std::string(Tags::Item));
    pad->transform().SetPosition({0.0f, 0.5f, 3.0f});
    auto* box = pad->AddComponent<rt::BoxCollider>();
    box->SetSize({12.0f, 1.0f, 0.5f});
    box->SetIsTrigger(true);
    pad->AddComponent<ItemJump>()->cachedCollider = box;

    world.Press();
    // The peak has to be gathered frame by frame, since by the end of the three seconds everyone
    // is expected back at height 0.
    std::vector<float> highest(members.size(), 0.0f);
    for (int frame = 0; frame < 180; ++frame) {
        world.Steps(1);
        for (std::size_t i = 0; i < members.size(); ++i)
            highest[i] = std::max(highest[i], members[i]->GetPosition().y);
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_GT(highest[i], 20.0f) << "member " << i;
        EXPECT_FALSE(members[i]->isJumping) << "member " << i;
        EXPECT_FLOAT_EQ(members[i]->GetPosition().y, 0.0f) << "member " << i;  // landed back on the road
        // The pad's z plus a full jump, less one unit of tolerance.
        EXPECT_GT(members[i]->GetPosition().z, 3.0f + first->jumpDistance - 1.0f) << "member " << i;
    }
}

TEST(CrowdRunTest, AJumpToATargetLandsBackOnTheRoadBeforeItsCallback) {
    CrowdWorld world;
    world.Run();
    PlayerEntity* member = world.Member({2.0f, 0.0f, 0.0f});
    int landings = 0;
    // Starts below the road, so a callback that never ran cannot pass for a landing at height 0.
    float heightAtCallback = -1.0f;
    // The target lies at height 0.6, not 0, so the height checks below tell landing on the road
    // from stopping at the target.
    member->JumpToTarget({1.0f, 0.6f, 4.0f}, [&] {
        ++landings;
        heightAtCallback = member->GetPosition().y;
    });
    EXPECT_TRUE(member->isJumping);
    world.Seconds(member->jumpDuration + 0.1f);
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(member->isJumping);
    EXPECT_FLOAT_EQ(heightAtCallback, 0.0f);
    EXPECT_FLOAT_EQ(member->GetPosition().y, 0.0f);
    EXPECT_NEAR(member->GetPosition().x, 1.0f, 0.05f);
    EXPECT_NEAR(member->GetPosition().z, 4.0f, 0.05f);
}

TEST(CrowdRunTest, SteeringMidJumpKeepsTheArc) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    world.Press();
    world.Steps(10);
    first->JumpNormal();
    const glm::vec3 takeOff = first->GetPosition();
    for (int i = 1; i <= 30; ++i) {
        // Twice the drag of the steering test, 20 px a frame, which gives the 0.4 expected below.
        world.Drag(270.0f + 20.0f * static_cast<float>(i));
        world.Steps(1);
    }
    EXPECT_NEAR(first->GetPosition().x, takeOff.x, 0.05f);  // the jump, not the drag, owns the position
    EXPECT_GT(first->GetPosition().y, 5.0f);
    EXPECT_FLOAT_EQ(first->moveDirection.x, 0.4f);  // the drag was still recorded
    // With the 30 frames of dragging this makes 1.1 seconds since take-off, enough for the jump to
    // finish.
    world.Seconds(0.6f);
    EXPECT_FALSE(first->isJumping);
    EXPECT_FLOAT_EQ(first->GetPosition().y, 0.0f);
}

TEST(CrowdRunTest, SpeedUpDoublesOutlastsTheFingerAndRestartsWithoutStacking) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    world.Press();
    world.Seconds(0.5f);
    // Fixes the normal speed first, so that 10 later really means doubled.
    ASSERT_NEAR(first->cachedRigidbody->velocity().z, 5.0f, 0.2f);

    first->SpeedUp();
    world.Seconds(0.3f);
    EXPECT_TRUE(world.player->IsSpeedUp());
    EXPECT_NEAR(first->cachedRigidbody->velocity().z, 10.0f, 0.2f);
    EXPECT_FLOAT_EQ(first->characterAnimation->currentAnimator->CachedAnimator()->speed(), 2.0f);
    EXPECT_FALSE(first->CanDead());

    world.Lift();
    world.Seconds(0.3f);
    EXPECT_NEAR(first->cachedRigidbody->velocity().z, 10.0f, 0.2f);  // lifting does not stop a speed-up

    first->SpeedUp();  // a second pickup at 0.6 s: the full second again, the same factor
    EXPECT_FLOAT_EQ(world.player->speedUpDuration, 1.0f);
    EXPECT_FLOAT_EQ(world.player->GetEntityMoveSpeedFactor(), 2.0f);
    // Now 1.4 seconds after the first pickup, when its own second would have run out; still being
    // fast proves the restart.
    world.Seconds(0.8f);
    EXPECT_TRUE(world.player->IsSpeedUp());
    EXPECT_NEAR(first->cachedRigidbody->velocity().z, 10.0f, 0.2f);

    // 1.1 seconds after the second pickup. Had the durations been added up, 1.4 seconds would have
    // been left at that pickup and the crowd would still be fast here.
    world.Seconds(0.3f);
    EXPECT_FALSE(world.player->IsSpeedUp());
    EXPECT_EQ(first->cachedRigidbody->velocity(), glm::vec3(0.0f));  // no finger: the crowd stops
    EXPECT_FLOAT_EQ(first->characterAnimation->currentAnimator->CachedAnimator()->speed(), 1.0f);
    EXPECT_TRUE(first->CanDead());
}

TEST(CrowdRunTest, AMemberJoiningDuringASpeedUpRunsAtOnceAtDoubleSpeed) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    world.Press();
    world.Steps(5);
    first->SpeedUp();
    // With the finger up, the late member can owe its forward speed only to the speed-up.
    world.Lift();
    world.Steps(2);
    PlayerEntity* late = world.Member({2.0f, 0.0f, 0.0f});
    // No frame has run since the member joined, so joining itself must have set it moving.
    EXPECT_GT(late->moveDirection.z, 9.9f);
    EXPECT_FALSE(late->cachedRigidbody->isKinematic());
}
