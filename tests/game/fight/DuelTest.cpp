#include "FightWorld.h"

#include "tests/support/LogCapture.h"

#include "engine/core/Runtime.h"
#include "game/foundation/PoolElement.h"
#include "engine/physics/Rigidbody.h"
#include "game/prefabs/CrowdMemberPrefab.h"
#include "game/flow/Level.h"
#include "game/prefabs/BossClips.h"
#include "game/runner/AnimationKeyHash.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace {

class DuelTest : public ::testing::Test {
protected:
    FightWorld world;
};

TEST_F(DuelTest, TheControllerRegistersAndABossStandsReadyAtLevelLoad) {
    EXPECT_EQ(world.fight->screenFight.get(), world.screen);
    EXPECT_EQ(world.fight->gameManager.get(), world.gameManager);
    world.fight->OnLevelLoad(1);
    ASSERT_TRUE(world.fight->boss);
    EXPECT_EQ(world.fight->boss->currentKeyHash, AnimationKeyHash::IDLE_HASH);
    // A second load replaces it.
    Boss* first = world.fight->boss.get();
    // The first boss is never released by the test; loading again has to put a different one in
    // its place.
    world.fight->OnLevelLoad(2);
    EXPECT_NE(world.fight->boss.get(), first);
}

TEST_F(DuelTest, TheMergeStarsBurstOverTheLeaderWhereItStandsSixTenthsOfASecondIn) {
    RegisterRunnerPrefabs(world.table);
    world.fight->OnLevelLoad(1);
    world.fight->cameraController.reset();  // no rig to frame the merge: it runs at once
    PlayerEntity* leader = world.pool->SpawnObject(PoolType::Player_Entity, {0.0f, 0.0f, 10.0f}, glm::quat(1, 0, 0, 0),
                                                   nullptr)
                               ->gameObject()
                               .GetComponent<PlayerEntity>();
    // A kinematic body is not moved by gravity or forces, so the leader stays exactly where the
    // test puts it.
    leader->CachedRigidbody()->SetIsKinematic(true);
    world.fight->Initiate(leader);
    // Looks through the pool elements in the scenes and keeps those named FX_8, so other pooled
    // objects, such as the leader, are not counted.
    const auto stars = [] {
        std::vector<PoolElement*> spawned;
        rt::Runtime::Get().scenes().FindComponents(spawned);
        std::erase_if(spawned, [](const PoolElement* e) { return e->gameObject().name() != "FX_8"; });
        return spawned;
    };
    world.Seconds(0.55f);
    EXPECT_TRUE(stars().empty());
    leader->transform().SetPosition({2.0f, 0.0f, 14.0f});  // moved on since the flash at 0.5 s
    world.Seconds(0.1f);
    ASSERT_EQ(stars().size(), 1u);
    const glm::vec3 at = stars().front()->transform().position();
    // The stars appear 3 up and 2 ahead of the leader's current place: (2, 0, 14) becomes (2, 3,
    // 16). A position remembered from the start would have given (0, 3, 12).
    EXPECT_NEAR(glm::distance(at, glm::vec3(2.0f, 3.0f, 16.0f)), 0.0f, 1e-3f);
}

TEST_F(DuelTest, ABonusLevelHasNoBossAndTheOneBeforeIsGone) {
    world.fight->OnLevelLoad(1);
    const rt::Ref<Boss> before = world.fight->boss;
    ASSERT_TRUE(before);
    auto* map = rt::GameObject::Create("MapController")->AddComponent<MapController>();
    map->level = rt::GameObject::Create("BonusLevel")->AddComponent<Level>();
    map->level->isBonusLevel = true;
    world.fight->OnLevelLoad(2);
    EXPECT_FALSE(world.fight->boss);
    // The old boss is checked only after a frame has run, and the reference held in before must
    // then read as empty.
    world.app->Step();
    EXPECT_FALSE(before);
}

TEST_F(DuelTest, TapsFasterThanEveryThirtyFiveHundredthsAreIgnored) {
    world.OpenDuel(1);
    world.Tap();
    EXPECT_EQ(world.fight->hitCount, 1);
    // A tap takes a frame of its own: five more make the taps 0.1 s apart.
    for (int i = 0; i < 3; ++i) {
        world.app->Steps(5);
        world.Tap();
    }
    EXPECT_EQ(world.fight->hitCount, 1);  // 0.1, 0.2, 0.3 s after the first
    // Three steps and the tap's own frame bring the total to 18 + 4 = 22 frames, or 0.367 s, just
    // past the limit of 0.35 s. Ignored taps must not restart the cool-down, or this one would
    // come only 0.067 s after the last.
    world.app->Steps(3);
    world.Tap();  // 0.37 s
    EXPECT_EQ(world.fight->hitCount, 2);
    // Only the two counted taps cost the boss health, 0.105 each for a crowd of one, which leaves
    // 0.79.
    EXPECT_FLOAT_EQ(world.screen->currentValueBoss, 1.0f - 0.105f - 0.105f);
}

// A level load while the boss still flashes from a punch takes the boss away
// whole: its flash ending on the way out finds its parts intact or gone,
// never freed under it.
TEST_F(DuelTest, ABossTakenAwayWhileItFlashesFromAPunchGoesCleanly) {
    world.OpenDuel(1);
    world.Tap();
    const rt::Ref<Boss> before = world.fight->boss;
    ASSERT_TRUE(before->hitFlash->IsFlashing());
    world.fight->OnLevelLoad(2);
    world.app->Step();
    EXPECT_FALSE(before);
    ASSERT_TRUE(world.fight->boss);
    world.Seconds(0.2f);  // the flash's own end comes and finds nothing to do
}

// isDelayedAttack tells the two starts apart: it is still false after the tap has set off attack
// 0, and turns true once the timer has fired as well.
TEST_F(DuelTest, TheFirstTapStartsTheBossAtOnceAndTheTimerRestartsIt) {
    world.OpenDuel(1);
    world.Seconds(1.0f);
    EXPECT_EQ(world.boss->attackIndex, -1);  // waiting for the timer
    world.Tap();
    world.Seconds(0.05f);
    EXPECT_EQ(world.boss->attackIndex, 0);
    EXPECT_FALSE(world.fight->isDelayedAttack);
    world.Seconds(2.0f);  // the timer fires at 3 s
    EXPECT_TRUE(world.fight->isDelayedAttack);
    EXPECT_TRUE(world.fight->bossAttackRoutine);
}

TEST_F(DuelTest, WithoutTapsTheBossStartsAfterThreeSeconds) {
    world.OpenDuel(1);
    world.Seconds(2.9f);
    EXPECT_EQ(world.boss->attackIndex, -1);
    world.Seconds(0.2f);
    EXPECT_TRUE(world.fight->isDelayedAttack);
    EXPECT_EQ(world.boss->attackIndex, 0);
}

// The boss alone: its ordinary attacks in turn, one landing every half
// second; nine leave the player on the last hit; the special finishes it.
TEST_F(DuelTest, TheBossAttacksInTurnAndTheSpecialEndsThePlayerAfterNineHits) {
    LogCapture log;
    world.OpenDuel(1);
    std::vector<int> played;
    std::vector<float> barAfterHit;
    float bar = 1.0f;
    // The frame limit stops the loop after 20 s of 60 frames each if the player never falls; the
    // assertion after it then fails.
    for (int frame = 0; frame < 60 * 20 && !world.fight->isPlayerDead; ++frame) {
        world.app->Step();
        // Only changes of animation are recorded, so an attack that lasts many frames is one
        // entry.
        if (played.empty() || played.back() != world.boss->currentKeyHash) played.push_back(world.boss->currentKeyHash);
        if (world.screen->currentValuePlayer < bar) {
            bar = world.screen->currentValuePlayer;
            barAfterHit.push_back(bar);
        }
    }
    ASSERT_TRUE(world.fight->isPlayerDead);
    ASSERT_EQ(barAfterHit.size(), 10u);
    EXPECT_GT(barAfterHit[8], 0.0f);  // the ninth hit leaves a sliver
    EXPECT_EQ(barAfterHit[9], 0.0f);
    EXPECT_EQ(log.Count("OnBossLastHitHandler"), 1);

    const std::vector<std::string>& keys = world.boss->attackKeys;
    // Twelve entries are the fight idle, nine ordinary attacks, the special and the celebration.
    // The check comes first because the lines below index up to 10.
    ASSERT_GE(played.size(), 12u);
    EXPECT_EQ(played[0], AnimationKeyHash::IDLE_FIGHT_HASH);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(played[1 + i], rt::Animator::StringToHash(keys[i % keys.size()])) << "attack " << i;
    EXPECT_EQ(played[10], AnimationKeyHash::ATTACK_SPECIAL_HASH);
    EXPECT_EQ(played.back(), AnimationKeyHash::CELEBRATE_HASH);
    EXPECT_FALSE(world.fight->canFight);
    EXPECT_FALSE(world.screen->isShowing);
}

// The handler is called directly to skip the nine hits that normally lead up to it.
TEST_F(DuelTest, TapsDuringTheLastHitAreBlocked) {
    world.OpenDuel(1);
    world.fight->OnBossLastHitHandler();
    world.Tap();
    EXPECT_EQ(world.fight->hitCount, 0);
    EXPECT_TRUE(world.fight->isBossLastHit);
}

// Boss and player beaten in the same frame: whichever verdict comes first stands.
TEST_F(DuelTest, BossBeatenFirstInAFrameThePlayersDefeatIsIgnored) {
    // No frame passes between the two handler calls, so the flag set by the first must already
    // block the second.
    world.OpenDuel(1);
    world.fight->OnBossDeadHandler();
    world.fight->OnPlayerDeadHandler();
    EXPECT_TRUE(world.fight->isBossDead);
    EXPECT_FALSE(world.fight->isPlayerDead);
    EXPECT_NE(world.boss->currentKeyHash, AnimationKeyHash::CELEBRATE_HASH);
}

TEST_F(DuelTest, PlayerBeatenFirstInAFrameTheBossIsNotThrown) {
    world.OpenDuel(1);
    world.fight->OnPlayerDeadHandler();
    world.fight->OnBossDeadHandler();
    EXPECT_TRUE(world.fight->isPlayerDead);
    EXPECT_FALSE(world.fight->isBossDead);
    EXPECT_EQ(world.boss->currentKeyHash, AnimationKeyHash::CELEBRATE_HASH);
    // Three seconds is long enough for a throw to have begun, as the finishing blow test shows, so
    // bodies that are still kinematic mean none was started.
    world.Seconds(3.0f);
    for (const auto& body : world.boss->ragdoll->cachedRigidbodyArray) EXPECT_TRUE(body->isKinematic());
}

TEST_F(DuelTest, SlowMotionDoesNotStretchTheRealTimeTimers) {
    world.OpenDuel(1);
    world.Tap();
    world.gameManager->SetTimeScale(0.1f, 100.0f);
    // At a tenth of the speed this is only 0.04 s of game time, so a cool-down counted in game
    // time would still refuse the next tap.
    world.Seconds(0.4f);
    world.Tap();  // the cool-down ran out in real time
    EXPECT_EQ(world.fight->hitCount, 2);
    world.Seconds(2.7f);  // 3.1 s real since the duel opened: the boss timer fired
    EXPECT_TRUE(world.fight->isDelayedAttack);
    // The boss's own rhythm is game time: one attack in 0.5 / 0.1 = 5 real seconds.
    const int before = world.boss->attackIndex;
    // One real second adds just 0.1 s of game time, well short of the 0.5 s between attacks.
    world.Seconds(1.0f);
    EXPECT_EQ(world.boss->attackIndex, before);
}

TEST_F(DuelTest, TheFinishingBlowThrowsTheBossWithTheCrowdsForce) {
    LogCapture log;
    world.OpenDuel(10);
    // A crowd of ten takes 0.15 per tap, so six taps remove 0.9 and the seventh empties the bar.
    // The 0.4 s pause keeps each tap clear of the cool-down.
    for (int tap = 0; tap < 7 && !world.fight->isBossDead; ++tap) {
        world.Tap();
        world.Seconds(0.4f);
    }
    ASSERT_TRUE(world.fight->isBossDead);
    EXPECT_EQ(world.fight->hitCount, 7);
    EXPECT_FALSE(world.fight->isPlayerDead);
    EXPECT_EQ(log.Count("force: (0.0, 25.0, 50.0)"), 1);
    EXPECT_FALSE(world.screen->isShowing);
    // 0.5 s, then 0.5 s of game time at a quarter speed, then 0.2 s: the boss flies.
    rt::Rigidbody* pelvis = world.boss->ragdoll->cachedRigidbodyArray.front().get();
    EXPECT_TRUE(pelvis->isKinematic());
    // Half a second of game time at quarter speed lasts 2 s, so the delays come to about 2.7 s and
    // fit within this wait.
    world.Seconds(3.0f);
    EXPECT_FALSE(pelvis->isKinematic());
    EXPECT_GT(world.boss->root_TF->position().z, 3.0f);
}

}  // namespace
