// The castle battle on the real controller and castle with real crowd
// members from the pool: the schedule of deaths, the outcome by head count,
// the closing shows and their guards.
#include "../AppFrames.h"
#include "FightWorld.h"

#include "../LevelOutcomes.h"
#include "tests/support/LogCapture.h"

#include "engine/core/Time.h"
#include "game/data/DataLevel.h"
#include "game/fight/Castle.h"
#include "game/fight/CrowdFightController.h"
#include "game/prefabs/CastlePrefab.h"
#include "game/prefabs/CrowdMemberPrefab.h"
#include "game/prefabs/EffectPrefabs.h"
#include "game/prefabs/ScreenLoseGameLayout.h"
#include "game/runner/AnimationEvent.h"
#include "game/runner/AnimationKeyHash.h"
#include "game/runner/CharacterAnimation.h"
#include "game/ui/ScreenLoseGame.h"

#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

// The fight world with the crowd members and their effects in the pool, the
// lose screen, the castle and the crowd fight controller.
class CrowdBattle : public ::testing::Test {
protected:
    CrowdBattle() {
        RegisterRunnerPrefabs(world.table);
        for (PoolType kind : EffectPrefabs::Kinds()) world.table.Add(kind, EffectPrefabs::Template(kind));
        lose = BuildScreenLoseGame();
        world.uiManager->arrScreens.emplace_back(lose);
        world.uiManager->dicScreens.emplace(lose->GetName(), lose);
        lose->OnInit();
        rt::GameObject* holder = rt::GameObject::Create("CrowdFightController");
        holder->SetActive(false);
        battle = holder->AddComponent<CrowdFightController>();
        castle = CastlePrefab::Build(nullptr);
        battle->castle = castle;
        battle->playerContainer = &rt::GameObject::Create("PlayerContainer")->transform();
        battle->enemyContainer = &rt::GameObject::Create("EnemyContainer", &castle->transform())->transform();
        holder->SetActive(true);
        world.gameManager->crowdFightController = battle;
        world.Seconds(0.1f);  // the controller registers
        world.gameManager->AddLevelHandler(&outcomes);
        rt::Transform& point = rt::GameObject::Create("CastleFight")->transform();
        point.SetPosition({0.0f, 0.0f, 40.0f});
        battle->PrepareCastle(point);
    }
    ~CrowdBattle() override { world.gameManager->RemoveLevelHandler(&outcomes); }

    PlayerEntity* Member(glm::vec3 at) {
        rt::Transform* spawned = world.pool->SpawnObject(PoolType::Player_Entity, at, glm::quat(1, 0, 0, 0), nullptr);
        PlayerEntity* member = spawned->gameObject().GetComponent<PlayerEntity>();
        member->gameObject().SetActive(true);
        return member;
    }
    std::vector<PlayerEntity*> Crowd(int count, float z) {
        std::vector<PlayerEntity*> crowd;
        for (int i = 0; i < count; ++i) crowd.push_back(Member({static_cast<float>(i) * 1.5f - 3.0f, 0.0f, z}));
        return crowd;
    }
    // Two crowds handed over and the battle started at once; every death is
    // timed from the start.
    void Start(int players, int enemies) {
        playerCrowd = Crowd(players, 10.0f);
        enemyCrowd = Crowd(enemies, 20.0f);
        battle->Initiate(playerCrowd, enemyCrowd);
        for (auto* side : {&playerCrowd, &enemyCrowd})
            for (PlayerEntity* member : *side)
                member->OnCharacterDead.AddListener([this, member](Character*) { deaths[member] = Elapsed(); });
        startedAt = rt::Time::unscaledTime();
        battle->OnFightStart();
    }
    double Elapsed() const { return rt::Time::unscaledTime() - startedAt; }
    std::vector<double> DeathTimes(const std::vector<PlayerEntity*>& crowd) const {
        std::vector<double> times;
        for (PlayerEntity* member : crowd)
            if (const auto found = deaths.find(member); found != deaths.end()) times.push_back(found->second);
        return times;
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        return app_frames::RunUntil(*world.app, done, seconds);
    }
    int HighestEnemyRecord() {
        DataLevel* level = world.data->GetData<DataLevel>();
        return level->GetEnemyLeft(level->HighestLevelId(), "1");
    }

    FightWorld world;
    LevelOutcomes outcomes;
    ScreenLoseGame* lose = nullptr;
    CrowdFightController* battle = nullptr;
    Castle* castle = nullptr;
    std::vector<PlayerEntity*> playerCrowd, enemyCrowd;
    std::map<PlayerEntity*, double> deaths;
    double startedAt = 0.0;
};

// Within two frames of the time the schedule gives.
void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want, const char* side) {
    ASSERT_EQ(got.size(), want.size()) << side;
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 2.0 / 60.0) << side << " " << i;
}

struct Schedule {
    const char* name;
    int players, enemies;
    std::vector<double> playerDeaths, enemyDeaths;
    bool won;
    double decidedAt;
    std::size_t standing;  // members of the winning side left
};

void PrintTo(const Schedule& schedule, std::ostream* out) { *out << schedule.name; }

class CrowdBattleSchedule : public CrowdBattle, public ::testing::WithParamInterface<Schedule> {};

TEST_P(CrowdBattleSchedule, DeathsFallOnTheScheduleAndTheHeadCountsDecide) {
    const Schedule& s = GetParam();
    LogCapture log;
    Start(s.players, s.enemies);
    EXPECT_EQ(log.Count("OnFightStart: " + std::to_string(s.players) + "__" + std::to_string(s.enemies)), 1);
    std::optional<double> decidedAt;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!decidedAt && battle->isComplete) decidedAt = Elapsed();
            return decidedAt && Elapsed() > *decidedAt + 2.0;
        },
        12.0f));
    EXPECT_NEAR(*decidedAt, s.decidedAt, 2.0 / 60.0);
    ExpectTimes(DeathTimes(playerCrowd), s.playerDeaths, "players");
    ExpectTimes(DeathTimes(enemyCrowd), s.enemyDeaths, "enemies");
    EXPECT_EQ((s.won ? battle->playerEntityList : battle->enemyEntityList).size(), s.standing);
    EXPECT_TRUE((s.won ? battle->enemyEntityList : battle->playerEntityList).empty());
    EXPECT_EQ(HighestEnemyRecord(), s.won ? 0 : static_cast<int>(s.standing));
    // The periodic re-targeting stopped with the outcome: nobody chases anyone.
    for (const auto* side : {&battle->playerEntityList, &battle->enemyEntityList})
        for (const auto& member : *side) EXPECT_EQ(member->characterFight->GetTarget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Battles, CrowdBattleSchedule,
    testing::Values(
        // Two surplus players never die; the third enemy's death at 2.5 s wins.
        Schedule{"FiveAgainstThreeWinsAtTwoAndAHalf", 5, 3, {1.5, 1.75, 2.0}, {2.0, 2.25, 2.5}, true, 2.5, 2},
        // The last player falls at 2 s with its partner: the rest of the garrison stands.
        Schedule{"EqualCrowdsLose", 3, 3, {1.5, 1.75, 2.0}, {2.0}, false, 2.0, 2},
        // The player falls at 1.5 s, the enemy's death due at 2 s is cancelled.
        Schedule{"OneAgainstOneLosesAtOneAndAHalf", 1, 1, {1.5}, {}, false, 1.5, 1},
        Schedule{"ThreeAgainstFiveLosesAtTwo", 3, 5, {1.5, 1.75, 2.0}, {2.0}, false, 2.0, 4}),
    [](const testing::TestParamInfo<Schedule>& param) { return std::string(param.param.name); });

TEST_F(CrowdBattle, AMemberWhoseLeapNeverLandsDoesNotHoldTheBattleBack) {
    playerCrowd = Crowd(3, 10.0f);
    enemyCrowd = Crowd(2, 20.0f);
    battle->Initiate(playerCrowd, enemyCrowd);
    battle->OnFightPrepare();
    world.Seconds(0.1f);
    // Something on the way cuts one member's march short: its leap never calls back.
    rt::Tweens::Kill(&playerCrowd[1]->transform());
    EXPECT_FALSE(RunUntil([&] { return battle->isStart; }, 10.0f));
    EXPECT_TRUE(RunUntil([&] { return battle->isStart; }, CrowdFightController::kApproachLimit));
}

TEST_F(CrowdBattle, ASecondInitiateIsIgnored) {
    Start(2, 1);
    const std::vector<PlayerEntity*> others = Crowd(3, 30.0f);
    battle->Initiate(others, others);
    EXPECT_EQ(battle->playerEntityList.size(), 2u);
    EXPECT_EQ(battle->enemyEntityList.size(), 1u);
    // Deaths before Initiate of another battle, or of members never handed over, change nothing either.
    others[0]->OnDead();
    EXPECT_EQ(battle->playerEntityList.size(), 2u);
}

TEST_F(CrowdBattle, TheAttackersOfADeadMemberAreRetargetedAtOnce) {
    Start(2, 3);  // enemies 0 and 1 are paired, enemy 2 chases at random
    rt::Transform* first = &playerCrowd[0]->transform();
    rt::Transform* second = &playerCrowd[1]->transform();
    EXPECT_EQ(enemyCrowd[0]->characterFight->GetTarget(), first);
    EXPECT_EQ(enemyCrowd[1]->characterFight->GetTarget(), second);
    // The enemies' periodic draw first comes 2 s in; the first death is at
    // 1.5 s. Hold enemy 1 on the second player, then watch the frame of the death.
    ASSERT_TRUE(RunUntil([&] { return Elapsed() > 1.2; }, 3.0f));
    enemyCrowd[1]->Fight(second);
    enemyCrowd[2]->Fight(first);
    ASSERT_TRUE(RunUntil([&] { return deaths.count(playerCrowd[0]) > 0; }, 1.0f));
    for (PlayerEntity* enemy : enemyCrowd) EXPECT_EQ(enemy->characterFight->GetTarget(), second);
}

// Whether the end of an attack of `member`'s starts another one by itself,
// as it does for a fighter still in the battle.
bool ChainsAttacks(PlayerEntity* member) {
    member->ChangeAnimation(AnimationKeyHash::IDLE_FIGHT_HASH);
    member->characterAnimation->AnimationEvent(AnimationKeyHash::ATTACK_1_HASH, AnimationEvent::ATTACK_COMPLETE);
    return member->characterAnimation->currentAnimator->curAnimationHash != AnimationKeyHash::IDLE_FIGHT_HASH;
}

// A fighter that falls, and one handed back to the pool while it fights,
// chain no more attacks: the pool hands them out again, to the next battle
// or as the leader of a boss duel, where every tap would chain into more.
TEST_F(CrowdBattle, FallenAndPooledFightersChainNoMoreAttacks) {
    Start(3, 1);
    ASSERT_TRUE(ChainsAttacks(enemyCrowd[0]));
    battle->OnPlayerDead(playerCrowd[0]);
    EXPECT_FALSE(ChainsAttacks(playerCrowd[0])) << "fallen";
    world.pool->DespawnObject(&playerCrowd[1]->transform());
    EXPECT_FALSE(ChainsAttacks(playerCrowd[1])) << "pooled";
    EXPECT_TRUE(ChainsAttacks(playerCrowd[2])) << "still fighting";
}

TEST_F(CrowdBattle, AWinSendsTheWinnerUpToTheFlagAndWinsShortlyAfterTheDefenderLands) {
    Start(3, 1);
    std::optional<double> flagUpAt, landedAt;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!flagUpAt && castle->flagPlayer->localPosition().y > 0.0f) flagUpAt = Elapsed();
            if (!landedAt && !castle->enemy->gameObject().activeSelf()) landedAt = rt::Time::unscaledTime();
            return outcomes.wonAt.has_value();
        },
        30.0f))
        << "the show never ended the level";
    ASSERT_TRUE(flagUpAt && landedAt);
    PlayerEntity* winner = castle->player.get();
    ASSERT_NE(winner, nullptr);
    EXPECT_NEAR(glm::distance(winner->transform().position(), castle->playerFlagTransform->position()), 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(castle->flagPlayer->localPosition().y, Castle::kFlagHeight);
    EXPECT_TRUE(castle->effectFirework1->activeSelf());
    EXPECT_TRUE(castle->effectFirework2->activeSelf());
    EXPECT_FLOAT_EQ(castle->flagEnemy->localPosition().y, 0.0f);
    EXPECT_NEAR(*outcomes.wonAt - *landedAt, Castle::kWinDelay, 2.0 / 60.0);
    EXPECT_FALSE(outcomes.lostAt);
}

TEST_F(CrowdBattle, ALossRaisesTheEnemyFlagAndLosesOneSecondLaterWithoutARevive) {
    Start(1, 2);
    std::optional<double> flagAt;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!flagAt && castle->flagEnemy->localPosition().y > 0.0f) flagAt = rt::Time::unscaledTime();
            return outcomes.lostAt.has_value();
        },
        10.0f));
    ASSERT_TRUE(flagAt);
    EXPECT_NEAR(*outcomes.lostAt - *flagAt, Castle::kLoseDelay, 2.0 / 60.0);
    EXPECT_NEAR(glm::distance(castle->enemy->transform().localPosition(), castle->enemyFlagTransform->localPosition()),
                0.0f, 1e-3f);
    EXPECT_TRUE(lose->isShowing);
    EXPECT_FALSE(lose->btnReviveByAds->gameObject().activeSelf());
    EXPECT_FALSE(castle->effectFirework1->activeSelf());
}

TEST_F(CrowdBattle, TheShowsGuards) {
    // A win without a winner only clears it.
    castle->player = Member({0.0f, 0.0f, 5.0f});
    castle->OnFightWin(nullptr);
    EXPECT_FALSE(castle->player);
    world.Seconds(5.0f);
    EXPECT_FALSE(outcomes.wonAt);
    EXPECT_FLOAT_EQ(castle->flagPlayer->localPosition().y, 0.0f);
    EXPECT_TRUE(castle->enemy->gameObject().activeSelf());

    // Without a climb the winner goes straight to the flag.
    castle->waypointPlayer.clear();
    PlayerEntity* winner = Member({-3.0f, 0.0f, 20.0f});
    EXPECT_EQ(castle->GetPlayerPath().size(), 0u);
    castle->OnFightWin(winner);
    ASSERT_EQ(castle->GetPlayerPath().size(), 1u);
    EXPECT_EQ(castle->GetPlayerPath()[0], winner->transform().position());
    world.Seconds(1.2f);
    EXPECT_NEAR(glm::distance(winner->transform().position(), castle->playerFlagTransform->position()), 0.0f, 0.05f);

    // A flag already up starts again from the bottom.
    world.Seconds(1.0f);
    ASSERT_FLOAT_EQ(castle->flagPlayer->localPosition().y, Castle::kFlagHeight);
    castle->ShowFlagPlayer();
    EXPECT_FLOAT_EQ(castle->flagPlayer->localPosition().y, 0.0f);
    world.Seconds(0.25f);
    EXPECT_GT(castle->flagPlayer->localPosition().y, 0.0f);
    EXPECT_LT(castle->flagPlayer->localPosition().y, Castle::kFlagHeight);

    // With no way out of the gate the route is the end point alone.
    const glm::vec3 end(1.0f, 0.0f, 28.0f);
    EXPECT_EQ(castle->GetEnemyPath(end).size(), castle->waypointEnemy.size() + 1);
    castle->waypointEnemy.clear();
    const auto route = castle->GetEnemyPath(end);
    ASSERT_EQ(route.size(), 1u);
    EXPECT_EQ(route[0], end);
}

}  // namespace
