/*
 * Follows the crowd through a level: the first member drops in, spins into the run, takes on
 * skins, hats and outfits, attacks, pauses and dies. OnLevelLoad only schedules the drop, so time
 * has to pass before FirstEntity can be used, and it is Spin that puts that member into
 * entitiesList. Several tests count the objects out of the pool, which shows whether members and
 * effects are given back.
 */
#include "CrowdWorld.h"
#include "game/data/DataPlayer.h"
#include "game/runner/AnimationKeyHash.h"
#include "game/runner/CharacterAnimation.h"
#include "game/runner/CharacterOutfit.h"

#include <gtest/gtest.h>

using crowd_test::CrowdWorld;

namespace {

// Reads the state of the body worn now, so it must be called anew after each change.
int StateOf(PlayerEntity* entity) {
    return entity->characterAnimation->currentAnimator->CachedAnimator()->GetCurrentStateHash();
}

// Counts everything taken from the pool and not yet returned, members and effects alike. A pool
// holder that does not exist yet counts as 0.
int Spawned(const CrowdWorld& world) { return world.pool->poolDestroy ? world.pool->poolDestroy->spawnedCount() : 0; }

}  // namespace

TEST(CrowdLevelTest, TheFirstMemberDropsOntoTheRoadOncePerLoad) {
    CrowdWorld world;
    world.player->OnLevelLoad(1);
    // Three steps are 0.05 s, so the first load's drop is still pending when the second load
    // arrives and replaces it. Otherwise two members would be out.
    world.Steps(3);
    world.player->OnLevelLoad(1);  // again within 0.1 s: only the second load drops one
    world.Seconds(0.15f);
    PlayerEntity* first = world.player->FirstEntity();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Spawned(world), 1);
    // Still high in the air, so the fall is checked as well as the landing.
    EXPECT_GT(first->GetPosition().y, 15.0f);
    EXPECT_FALSE(first->IsControl());
    EXPECT_TRUE(world.player->entitiesList.empty());  // not in the crowd before the run starts
    world.Seconds(1.0f);
    EXPECT_EQ(first->GetPosition(), glm::vec3(0.0f));
    EXPECT_EQ(first->GetScale(), glm::vec3(1.0f));  // squashed on landing, then back
    EXPECT_NEAR(rt::rotation::ToEuler(first->GetRotation()).y, 180.0f, 0.5f);

    // The count stays 1 only if the old member is returned: without that, the new one would make
    // it 2.
    world.player->OnLevelLoad(2);  // the next level takes it back and drops a fresh one
    world.Seconds(0.2f);
    EXPECT_EQ(Spawned(world), 1);
}

TEST(CrowdLevelTest, SpinTakesTheFirstMemberIntoTheCrowdAndRunsItForward) {
    CrowdWorld world;
    world.player->OnLevelLoad(1);
    world.Seconds(1.0f);
    world.game->SetIsLevelStart(true);
    PlayerEntity* first = world.player->FirstEntity();
    int completed = 0;
    // The callback counts its calls, so a spin that completes twice is caught.
    world.player->Spin([&] { ++completed; });
    EXPECT_TRUE(first->IsControl());
    ASSERT_EQ(world.player->entitiesList.size(), 1u);
    world.Steps(2);
    EXPECT_EQ(StateOf(first), AnimationKeyHash::SPIN_HASH);
    // By now the spin is over: the member has reached z = 15 and has turned from facing 180
    // degrees to no rotation at all.
    world.Seconds(1.65f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(first->GetPosition().z, 15.0f);
    EXPECT_NEAR(rt::rotation::Angle(first->GetRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.5f);
}

TEST(CrowdLevelTest, SkinColoursCycleOneToFourAndAreSaved) {
    // The next id is the remainder by 4 plus 1: 3 gives 4, 4 goes back to 1, and 7, which is out
    // of range, still gives 4.
    const std::pair<int, int> steps[] = {{0, 1}, {1, 2}, {3, 4}, {4, 1}, {7, 4}};
    for (auto [from, to] : steps) EXPECT_EQ(Player::NextSkinId(from), to) << from;

    CrowdWorld world;
    world.player->OnLevelLoad(1);
    world.Seconds(1.0f);
    // Compared with the id held before, so the test does not depend on which skin a world starts
    // with.
    const int before = world.player->skinId;
    world.player->RandomSkin();
    EXPECT_EQ(world.player->skinId, Player::NextSkinId(before));
    EXPECT_EQ(world.data->GetData<DataPlayer>()->SkinId(), world.player->skinId);
    // Read without a step in between: the member already out has to change colour at once.
    EXPECT_EQ(world.player->FirstEntity()->characterAnimation->currentAnimator->body_SMR->color(),
              world.Skin(world.player->skinId)->mainColor);

    // The next level's crowd keeps the new colour.
    EXPECT_EQ(world.game->SkinData(), world.Skin(world.player->skinId));
    world.player->OnLevelLoad(2);
    world.Seconds(1.0f);
    EXPECT_EQ(world.player->FirstEntity()->characterAnimation->currentAnimator->body_SMR->color(),
              world.Skin(world.player->skinId)->mainColor);
}

TEST(CrowdLevelTest, HatsSitOnThePlainBodyAndOutfitsReplaceIt) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    first->ChangeAccessory(AccessoryType::H3);
    CharacterAnimator* body = first->characterAnimation->currentAnimator.get();
    ASSERT_TRUE(first->characterOutfit->currentHat);
    EXPECT_EQ(first->characterOutfit->currentHat->gameObject().name(), "Hat_H3");
    // The hat hangs from the body's hat container, so it belongs to this body and follows its
    // movements.
    EXPECT_EQ(first->characterOutfit->currentHat->parent(), body->hatContainer.get());
    EXPECT_EQ(body->body_SMR->color(), world.game->SkinData()->mainColor);

    first->ChangeAccessory(AccessoryType::SET_4);
    EXPECT_EQ(first->characterAnimation->currentAnimator->gameObject().name(), "Outfit_SET_4");
    // Holds if the hat pointer is empty or its object is already marked for destruction, since the
    // removal need not be finished at this point.
    EXPECT_FALSE(first->characterOutfit->currentHat && !first->characterOutfit->currentHat->gameObject().destroying());

    first->ChangeAccessory(AccessoryType::HAT);  // wearing "no hat" changes nothing
    EXPECT_EQ(first->characterAnimation->currentAnimator->gameObject().name(), "Outfit_SET_4");
}

TEST(CrowdLevelTest, AttacksPlayTheirStates) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    // Pairs of attack value and expected state. The value 4 shares its state with 1. No step runs
    // between attacks, so each must replace the one before it immediately.
    const std::pair<int, int> attacks[] = {{1, AnimationKeyHash::ATTACK_1_HASH},
                                           {2, AnimationKeyHash::ATTACK_2_HASH},
                                           {3, AnimationKeyHash::ATTACK_SPECIAL_HASH},
                                           {4, AnimationKeyHash::ATTACK_1_HASH}};
    for (auto [value, state] : attacks) {
        first->Attack(value);
        EXPECT_EQ(StateOf(first), state) << value;
    }
}

TEST(CrowdLevelTest, PauseKeepsTheVelocityForUnPause) {
    CrowdWorld world;
    PlayerEntity* first = world.Run();
    first->Move2({1.0f, 0.0f, 1.0f});
    world.Steps(3);
    first->Pause();
    EXPECT_TRUE(first->cachedRigidbody->isKinematic());
    // Taken after the pause, so that any drift in the following 0.3 s would show.
    const float z = first->GetPosition().z;
    world.Seconds(0.3f);
    EXPECT_FLOAT_EQ(first->GetPosition().z, z);
    first->UnPause();
    // Pausing makes the body kinematic, so the velocity has to be kept aside and put back. It
    // returns as 1 on x and 5 on z, although Move2 was given 1 for both.
    EXPECT_NEAR(first->cachedRigidbody->velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(first->cachedRigidbody->velocity().z, 5.0f, 1e-4f);
}

TEST(CrowdLevelTest, AMemberDyingRightAfterJoiningTakesItsPopEffectBack) {
    CrowdWorld world;
    world.Run();
    PlayerEntity* grey = world.Neutral({0.0f, 0.0f, 2.0f});
    world.Press();
    // Runs the crowd towards the grey member until it joins, for at most 120 steps; the assertion
    // below tells joining from running out of time.
    for (int i = 0; i < 120 && !grey->IsControl(); ++i) world.Steps(1);
    ASSERT_TRUE(grey->IsControl());
    world.Seconds(0.4f);  // turned and popped
    // With the first member, the grey one and its pop out, this is 3. The death returns two and
    // brings out two, so the count is the same; a pop left behind would make it 4.
    const int withPop = Spawned(world);
    grey->OnDead();
    // The member and its pop go back; the death's two effects come out.
    EXPECT_EQ(Spawned(world), withPop);
    // Long enough for the death's effects to finish and go back to the pool.
    world.Seconds(2.5f);
    EXPECT_EQ(Spawned(world), 1);  // only the first member is still out
}
