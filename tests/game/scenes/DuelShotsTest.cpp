// The boss duel drawn in a window at crowds of 1, 20 and 150: pictures at the
// merge, the first landed tap, mid duel and the end of a won and of a lost
// duel, into the folder named by CROWDRUN_SHOTS (else one removed afterwards).
#include "../DrawingTest.h"
#include "DuelWorld.h"

#include "game/ui/ScreenFight.h"

#include <filesystem>
#include <string>

namespace {

class DuelShots : public ::testing::TestWithParam<DuelCase> {};

TEST_P(DuelShots, DrawsEveryMomentWithBothFightersInFrame) {
    const DuelCase c = GetParam();
    rt::Result<std::unique_ptr<rt::App>> opened = DrawingApp(540, 960);
    if (!opened) GTEST_SKIP() << "no display: " << opened.error();
    std::unique_ptr<rt::App> app = std::move(opened).value();
    TempFolder pictures;
    const std::filesystem::path shots = ShotsFolder(pictures.path() / "shots");
    app->SetDrawOnlyScreenshots(true);
    DuelWorld world(std::move(app));
    world.RunToTheFight(c.crowd);
    FightController& fight = world.fight();
    const std::string prefix = "duel_" + std::to_string(c.crowd) + (c.win ? "_won_" : "_lost_");
    auto shot = [&](const std::string& moment) {
        const rt::Result<void> inFrame = world.BothFightersInFrame();
        EXPECT_TRUE(inFrame) << moment << ": " << inFrame.error();
        world.app().RequestScreenshot((shots / (prefix + moment + ".png")).string());
        world.Step();
    };

    ASSERT_TRUE(world.RunUntil([&] { return fight.entityRemained > 0; }, 5.0f));
    world.Seconds(0.2f);
    shot("0_gathering");  // the crowd's number over the leader
    world.Seconds(0.55f);
    shot("1_merge");  // now its power
    ASSERT_TRUE(world.RunUntil([&] { return fight.canFight; }, 15.0f));
    if (c.win) {
        world.Tap();
        world.Seconds(0.05f);
        shot("2_first_tap");
        world.Seconds(0.35f);
        for (int tap = 1; tap < fight.hitRequired / 2; ++tap) {
            world.Tap();
            world.Seconds(0.4f);
        }
        world.Seconds(0.05f);
        shot("3_mid_duel");
        for (int tap = 0; tap < 40 && !fight.isBossDead; ++tap) {
            world.Tap();
            world.Seconds(0.4f);
        }
        ASSERT_TRUE(fight.isBossDead);
        world.Seconds(0.3f);
        shot("4_won_end");
        ASSERT_TRUE(world.RunUntil([&] { return fight.isFirstGrounded; }, 10.0f));
        world.Seconds(1.0f);
        world.app().RequestScreenshot((shots / (prefix + "6_bonus_flight.png")).string());
        world.Step();
    } else {
        ASSERT_TRUE(world.RunUntil([&] { return fight.isPlayerDead; }, 40.0f));
        // Knocked down, the camera settled on it, before the lose screen.
        world.Seconds(3.0f);
        ASSERT_FALSE(world.lostAt.has_value());
        shot("5_lost_end");
    }
}

INSTANTIATE_TEST_SUITE_P(Crowds, DuelShots, DuelCases(), DuelCaseName);

}  // namespace
