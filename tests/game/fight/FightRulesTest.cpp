/*
 * Plays the boss fight's rules for crowds of 1 to 180 and checks the numbers each yields. A
 * parameterised test lets the controller turn a crowd into damage per tap and taps required, then
 * feeds that damage to a real fight screen until its bar reports the boss dead. The force, scale
 * and bonus come from static functions and need no taps. A plain test covers the order of attacks
 * and the clamp for huge crowds.
 */
#include "game/fight/FightController.h"
#include "game/ui/ScreenFight.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a crowd of n that reaches the boss gets.
struct CrowdRow {
    int crowd;
    float hpPercentage;
    int hitRequired;
    // Can be lower than hitRequired: with 0.125 a tap, eight taps empty the bar exactly while 9
    // are required, so the finishing attack is not reached. With 0.2 a tap, single-precision
    // rounding leaves a sliver after five taps, so the sixth empties it.
    int emptyingTap;
    bool special;  // the emptying tap throws "Attack_Special"
    float forceY, forceZ;
    float leaderScale;
    int fromValue;
};

const CrowdRow kRows[] = {
    {1, 0.105f, 10, 10, true, 10.0f, 10.0f, 1.06f, 1},
    {5, 0.125f, 9, 8, false, 12.5f, 25.0f, 1.3f, 1},
    {10, 0.15f, 7, 7, true, 25.0f, 50.0f, 1.6f, 3},
    {20, 0.2f, 6, 6, true, 25.0f, 50.0f, 2.2f, 8},
    {40, 0.3f, 4, 4, true, 25.0f, 50.0f, 3.0f, 18},
    {180, 1.0f, 2, 1, false, 25.0f, 50.0f, 3.0f, 88},
};

std::string Label(const CrowdRow& row) { return "Crowd" + std::to_string(row.crowd); }
// GoogleTest finds this by argument-dependent lookup and prints the label instead of the row's raw
// bytes.
void PrintTo(const CrowdRow& row, std::ostream* out) { *out << Label(row); }

class FightRulesTest : public ::testing::TestWithParam<CrowdRow> {};

// The bar is the real fight screen's: taps take hpPercentage off it in
// single precision until it reports the boss dead.
TEST_P(FightRulesTest, CrowdSizeSetsEveryNumberOfTheFight) {
    const CrowdRow& row = GetParam();
    rt::App app;
    auto* screen = rt::GameObject::Create("ScreenFight")->AddComponent<ScreenFight>();
    int deadAtTap = 0;
    int tap = 0;
    // Captures by reference, so it reads the tap in progress; the guard keeps the first report if
    // more follow.
    screen->OnBossDead = [&] {
        if (deadAtTap == 0) deadAtTap = tap;
    };

    // The numbers the merge gives the controller.
    auto* fight = rt::GameObject::Create("FightController")->AddComponent<FightController>();
    fight->ApplyCrowdSize(row.crowd);
    const float hp = fight->hpPercentage;
    const int required = fight->hitRequired;
    EXPECT_EQ(fight->entityRemained, row.crowd);
    EXPECT_FLOAT_EQ(hp, row.hpPercentage);
    EXPECT_FLOAT_EQ(fight->GetHpPercentage(), row.hpPercentage);
    EXPECT_EQ(required, row.hitRequired);

    int attack = 0;
    // The cap of 50 ends the loop if the bar never empties; deadAtTap then stays 0 and the check
    // below fails.
    while (deadAtTap == 0 && tap < 50) {
        ++tap;
        attack = FightController::AttackFor(tap, required);
        screen->UpdateBoss(hp);
    }
    EXPECT_EQ(deadAtTap, row.emptyingTap);
    // Here attack is still the one chosen for the last tap, and 3 is the finishing blow.
    EXPECT_EQ(attack == 3, row.special);
    EXPECT_EQ(screen->currentValueBoss, 0.0f);

    const glm::vec3 force = FightController::ThrowForceFor(fight->power);
    EXPECT_FLOAT_EQ(force.x, 0.0f);
    EXPECT_FLOAT_EQ(force.y, row.forceY);
    EXPECT_FLOAT_EQ(force.z, row.forceZ);
    EXPECT_FLOAT_EQ(FightController::LeaderScaleFor(row.crowd), row.leaderScale);
    EXPECT_EQ(FightController::BonusFromValueFor(row.crowd), row.fromValue);
}

INSTANTIATE_TEST_SUITE_P(Crowds, FightRulesTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<CrowdRow>& param) { return Label(param.param); });

TEST(FightRules, TapsAlternatePunchesUntilTheFinishingBlow) {
    EXPECT_EQ(FightController::AttackFor(1, 4), 1);
    EXPECT_EQ(FightController::AttackFor(2, 4), 2);
    EXPECT_EQ(FightController::AttackFor(3, 4), 1);
    EXPECT_EQ(FightController::AttackFor(4, 4), 3);
    // A crowd beyond 180 still needs a tap: the rules clamp at a full bar.
    EXPECT_FLOAT_EQ(FightController::HpPercentageFor(400), 1.0f);
    EXPECT_EQ(FightController::HitRequiredFor(FightController::HpPercentageFor(400)), 2);
}

}  // namespace
