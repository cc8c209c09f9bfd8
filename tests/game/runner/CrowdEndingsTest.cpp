/*
 * Plays the ways a crowd's run can end or change: everyone dies, the crowd is revived, it reaches
 * the merge line, or it reaches the end line. CrowdWorld supplies the player, input and pool, and
 * its recorder counts the fail and success signals. Most outcomes follow their cause after a
 * delay, so the tests check shortly before and shortly after the moment they are due. Deaths are
 * caused by calling OnDead, while lines are reached by really running into them.
 */
#include "CrowdWorld.h"
#include "game/runner/AnimationKeyHash.h"
#include "game/runner/CharacterAnimation.h"
#include "game/services/ColoredParticleSystem.h"

#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using crowd_test::CrowdWorld;

namespace {

// Goes through the body worn at this moment, so it stays right after a change of outfit.
int StateOf(PlayerEntity* entity) {
    return entity->characterAnimation->currentAnimator->CachedAnimator()->GetCurrentStateHash();
}

}  // namespace

TEST(CrowdEndingsTest, TheLastDeathLosesTheLevelOneSecondLater) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    PlayerEntity* second = world.Member({1.0f, 0.0f, 0.0f});
    second->OnDead();
    // Longer than the one second a loss takes, so a fail wrongly started by this death would have
    // shown up.
    world.Seconds(1.5f);
    EXPECT_EQ(world.recorder.Count("fail"), 0);  // one member is still running

    first->OnDead();
    EXPECT_TRUE(world.player->entitiesList.empty());
    EXPECT_FALSE(first->gameObject().activeSelf());  // back in the pool
    // 0.9 s and then 1.1 s in all, so the fail must come around the one-second mark and only once.
    world.Seconds(0.9f);
    EXPECT_EQ(world.recorder.Count("fail"), 0);
    world.Seconds(0.2f);
    EXPECT_EQ(world.recorder.Count("fail"), 1);
    EXPECT_EQ(world.player->reviveCount, 0);  // so the revive is offered
}

TEST(CrowdEndingsTest, ADyingMemberBurstsAndSplashesInThePlayersColour) {
    CrowdWorld world;
    world.Run();
    // The skin is changed before the member dies, so the effects have to take the colour in use
    // now.
    world.game->SetSkinData(world.Skin(2));
    const glm::vec4 color = world.game->GetPlayerColor();
    world.Member({1.0f, 0.0f, 0.0f})->OnDead();

    std::vector<ColoredParticleSystem*> effects;
    // Searches the loaded scenes, since the test is given no pointer to the effects a death
    // spawns.
    rt::Runtime::Get().scenes().FindComponents(effects);
    std::vector<std::string> names;
    for (const ColoredParticleSystem* effect : effects) {
        names.push_back(effect->gameObject().name());
        ASSERT_FALSE(effect->splash_PSList.empty()) << names.back();
        for (const auto& system : effect->splash_PSList) EXPECT_EQ(system->main().startColor, color) << names.back();
    }
    // Sorted so that the comparison does not depend on the order in which the effects were found.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"FX_23", "FX_6"})) << "the burst and the splash";
}

TEST(CrowdEndingsTest, AReviveSpawnsAsManyShieldedMembersAsJoined) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    std::vector<PlayerEntity*> crowd{first};
    // Spreads the members over x from -2 to 2: i = 1 gives -1, i = 4 gives 2 and i = 5 starts
    // again at -2. Eleven are added to the first, making twelve.
    for (int i = 1; i < 12; ++i) crowd.push_back(world.Member({static_cast<float>(i % 5) - 2.0f, 0.0f, 0.0f}));
    ASSERT_EQ(world.player->entityCollected, 12);
    world.Press();
    world.Seconds(1.0f);
    // Read while the crowd still stands, because the revived members are expected within one unit
    // of this point on x and z.
    const glm::vec3 centre = world.player->cachedTransform->position();
    for (PlayerEntity* member : crowd) member->OnDead();
    world.Lift();
    world.Seconds(1.2f);
    ASSERT_EQ(world.recorder.Count("fail"), 1);

    world.player->Revive();
    ASSERT_EQ(world.player->entitiesList.size(), 12u);
    EXPECT_EQ(world.player->reviveCount, 1);
    for (const auto& member : world.player->entitiesList) {
        EXPECT_TRUE(member->IsControl());
        EXPECT_TRUE(member->isImmortal);
        EXPECT_FALSE(member->CanDead());
        EXPECT_TRUE(member->FX_Shield->activeSelf());
        EXPECT_LE(std::abs(member->GetPosition().x - centre.x), 1.0f + 1e-4f);
        EXPECT_LE(std::abs(member->GetPosition().z - centre.z), 1.0f + 1e-4f);
        EXPECT_EQ(member->PlayerControl(), world.player);
    }
    // Shielded while they stand waiting for the finger, and for the first
    // three seconds of running again.
    world.Seconds(3.1f);
    for (const auto& member : world.player->entitiesList) EXPECT_TRUE(member->isImmortal);
    world.Press();
    // The three seconds count from the press and not from the revive, as the 3.1 s spent standing
    // have not used them up. At 2.9 s of running the shield holds, and at 3.1 s it is gone.
    world.Seconds(2.9f);
    for (const auto& member : world.player->entitiesList) EXPECT_TRUE(member->isImmortal);
    world.Seconds(0.2f);
    world.Lift();
    for (const auto& member : world.player->entitiesList) {
        EXPECT_FALSE(member->isImmortal);
        EXPECT_FALSE(member->FX_Shield->activeSelf());
        EXPECT_TRUE(member->CanDead());
    }
    // The second wipe-out of the level offers no revive.
    std::vector<PlayerEntity*> revived;
    // Copied first because OnDead takes members out of entitiesList, which must not change while
    // it is being looped over.
    for (const auto& member : world.player->entitiesList) revived.push_back(member.get());
    for (PlayerEntity* member : revived) member->OnDead();
    world.Seconds(1.2f);
    EXPECT_EQ(world.recorder.Count("fail"), 2);
    EXPECT_EQ(world.player->reviveCount, 1);
}

TEST(CrowdEndingsTest, TheFirstMemberAtTheMergeLineEntersTheFightOnce) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    // Starts two units behind, so the first member reaches the line at z = 6 well before this one.
    PlayerEntity* behind = world.Member({1.0f, 0.0f, -2.0f});
    world.Line(Tags::MergeLine, 6.0f);
    world.Press();
    // Stops on the step in which the merge happens, so the checks below see that moment. The limit
    // of 120 steps turns a merge that never comes into a failure instead of a hang.
    for (int i = 0; i < 120 && !world.player->isMerge; ++i) world.Steps(1);
    ASSERT_TRUE(world.player->isMerge);
    EXPECT_TRUE(world.game->IsLevelFight());
    EXPECT_EQ(world.input->touchHandler, nullptr);  // the fight takes over
    EXPECT_LT(behind->GetPosition().z, 6.0f);

    // Entering again would detach the crowd again: it stays attached.
    world.input->AddTouchHandler(world.player);
    // Gives the member behind time to cross the line too. Had its crossing started the fight
    // again, the handler added above would be gone.
    world.Seconds(1.0f);
    EXPECT_GT(behind->GetPosition().z, 6.5f);
    EXPECT_EQ(world.input->touchHandler, world.player);
    EXPECT_NEAR(first->cachedRigidbody->velocity().x, 0.0f, 1e-4f);
}

TEST(CrowdEndingsTest, TheEndLineEndsSteeringCelebratesAndWinsThreeSecondsLater) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    PlayerEntity* second = world.Member({1.5f, 0.0f, -1.0f});
    rt::GameObject* line = world.Line(Tags::EndLine, 6.0f);
    world.Press();
    int frames = 0;
    // The end line takes the touch handler away, so this loop stops at the crossing, and the times
    // below are counted from there.
    while (world.input->touchHandler && frames < 120) {
        world.Steps(1);
        ++frames;
    }
    ASSERT_EQ(world.input->touchHandler, nullptr);
    EXPECT_FALSE(line->GetComponent<rt::BoxCollider>()->enabled());  // only the first crossing counts

    // The waits add up to 1.4, 2.1, 2.9 and 3.1 s after the crossing. The first two enclose the
    // start of the celebration, the last two the win at three seconds.
    world.Seconds(1.4f);
    EXPECT_NE(StateOf(first), AnimationKeyHash::CELEBRATE_HASH);
    world.Seconds(0.7f);  // celebrating from 1.5 s, each after its own short delay
    EXPECT_EQ(StateOf(first), AnimationKeyHash::CELEBRATE_HASH);
    EXPECT_EQ(StateOf(second), AnimationKeyHash::CELEBRATE_HASH);
    EXPECT_TRUE(first->cachedRigidbody->isKinematic());

    world.Seconds(0.8f);  // 2.9 s after the crossing
    EXPECT_EQ(world.recorder.Count("success"), 0);
    world.Seconds(0.2f);
    EXPECT_EQ(world.recorder.Count("success"), 1);
}
