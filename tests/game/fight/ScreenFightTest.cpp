/*
 * Feeds hits straight into the fight screen's two health bars, with no fight behind them, and
 * checks the callbacks, colours and tweens that follow. The fixture builds a new screen for each
 * test and counts its three callbacks in a shared tally. Thresholds are checked right after a hit,
 * while anything animated needs the app stepped first, at 60 frames a second.
 */
#include "game/ui/ScreenFight.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "game/prefabs/ScreenFightLayout.h"
#include "game/prefabs/UiBuilder.h"

#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Counts rather than flags, so that a callback fired twice for one event shows up as a 2.
struct Verdicts {
    int lastHit = 0;
    int playerDead = 0;
    int bossDead = 0;
};

class ScreenFightTest : public ::testing::Test {
protected:
    ScreenFightTest() {
        screen = ScreenFightLayout::Build(ui::MakeCanvas("Canvas", 0)->transform());
        screen->OnBossLastHit = [this] { ++seen.lastHit; };
        screen->OnPlayerDead = [this] { ++seen.playerDead; };
        screen->OnBossDead = [this] { ++seen.bossDead; };
    }

    // Declared first, so the app already exists when the constructor body builds the screen's
    // objects.
    rt::App app;
    ScreenFight* screen = nullptr;
    Verdicts seen;
};

TEST_F(ScreenFightTest, NineBossHitsOfTheDefaultDamageLeaveTheLastHitTheTenthKills) {
    // Eight hits take the bar from 1 to about 0.2, one hit too many for the last-hit call.
    for (int hit = 1; hit <= 8; ++hit) screen->UpdatePlayer(0.1f);
    EXPECT_EQ(seen.lastHit, 0);
    screen->UpdatePlayer(0.1f);  // the ninth leaves 0.1
    EXPECT_EQ(seen.lastHit, 1);
    EXPECT_EQ(seen.playerDead, 0);
    screen->UpdatePlayer(0.1f);
    EXPECT_EQ(seen.playerDead, 1);
    // Ten float subtractions of 0.1 need not land exactly on zero, so this also checks that no
    // rounding residue stays in the value.
    EXPECT_EQ(screen->currentValuePlayer, 0.0f);
}

TEST_F(ScreenFightTest, LastHitAndDeathThresholds) {
    screen->currentValuePlayer = 0.15f;
    screen->UpdatePlayer(0.1f);
    EXPECT_EQ(seen.lastHit, 1);
    EXPECT_EQ(seen.playerDead, 0);
    screen->UpdatePlayer(0.1f);  // 0.05 - 0.1: only dead
    EXPECT_EQ(seen.lastHit, 1);
    EXPECT_EQ(seen.playerDead, 1);

    // 0.25 is exact in binary, so the difference is a true zero: an empty bar counts as dead
    // without going below zero.
    screen->currentValueBoss = 0.25f;
    screen->UpdateBoss(0.25f);  // exactly empty
    EXPECT_EQ(seen.bossDead, 1);
    EXPECT_EQ(screen->currentValueBoss, 0.0f);
}

TEST_F(ScreenFightTest, BarsTweenToTheValueAndTheRedBarTrailsBehind) {
    screen->OnShow();
    EXPECT_TRUE(screen->player_GO->activeSelf());
    EXPECT_TRUE(screen->guide->activeSelf());
    screen->UpdateBoss(0.5f);
    EXPECT_FALSE(screen->guide->activeSelf());  // the first tap ends the hint
    app.Steps(9);                               // 0.15 s
    EXPECT_FLOAT_EQ(screen->slider_Boss->value(), 0.5f);
    EXPECT_FLOAT_EQ(screen->slider_Boss_Red->value(), 1.0f);
    // 0.5 lies in the middle band, which runs from 0.33 to 0.66.
    EXPECT_EQ(screen->fill_Boss->color(), screen->hpColorList[1]);
    app.Steps(15);  // past 0.35 s
    EXPECT_FLOAT_EQ(screen->slider_Boss_Red->value(), 0.5f);
}

TEST_F(ScreenFightTest, AnOverlappedHitsBarTakesTheColourOfTheValueAsItIsWhenItArrives) {
    screen->OnShow();
    screen->UpdateBoss(0.2f);  // 0.8: still the first band
    app.Steps(3);
    screen->UpdateBoss(0.35f);  // 0.45, while the first tween still runs
    app.Steps(4);               // the first tween has arrived, the second not yet
    EXPECT_EQ(screen->fill_Boss->color(), screen->hpColorList[1]) << "not the stale colour of 0.8";
    // Ten frames after the second hit, about 0.17 s, its tween has arrived too.
    app.Steps(6);
    EXPECT_FLOAT_EQ(screen->slider_Boss->value(), 0.45f);
    EXPECT_EQ(screen->fill_Boss->color(), screen->hpColorList[1]);
}

TEST_F(ScreenFightTest, HealthColourBands) {
    const auto& colors = screen->hpColorList;
    EXPECT_EQ(screen->GetHPColor(0.67f), colors[0]);
    EXPECT_EQ(screen->GetHPColor(0.66f), colors[1]);
    // Both edges, 0.66 and 0.33, belong to the middle band.
    EXPECT_EQ(screen->GetHPColor(0.33f), colors[1]);
    EXPECT_EQ(screen->GetHPColor(0.32f), colors[2]);
    // Values outside 0 to 1 match no band and get the first colour, even below zero.
    EXPECT_EQ(screen->GetHPColor(1.5f), colors[0]);
    EXPECT_EQ(screen->GetHPColor(-0.1f), colors[0]);
}

TEST_F(ScreenFightTest, TheHandKeepsTappingAndTheRippleSpreadsAndFades) {
    screen->OnShow();
    float handMax = 0.0f, rippleMax = 0.0f;
    int presses = 0;
    bool wasDown = false;
    for (int frame = 0; frame < 120; ++frame) {  // two seconds
        app.Step();
        const float hand = screen->tfHand->localScale().x;
        handMax = std::max(handMax, hand);
        rippleMax = std::max(rippleMax, screen->tfHandTap->localScale().x);
        // Only the step from up to down is counted, so a press held over several frames counts
        // once.
        const bool down = hand > 1.2f;
        if (down && !wasDown) ++presses;
        wasDown = down;
    }
    EXPECT_NEAR(handMax, screen->handSize, 0.01f);
    EXPECT_GT(rippleMax, 0.5f * screen->handTapSize);
    EXPECT_GE(presses, 3);  // about one press every half second, and still going
    EXPECT_TRUE(rt::Tweens::IsTweening(screen->tfHand.get()));
}

}  // namespace
