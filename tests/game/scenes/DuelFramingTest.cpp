// The boss duel headless at crowds of 1, 20 and 150: both fighters project
// inside the picture on every frame from the duel's first to its outcome,
// and a lost duel ends with the camera on the beaten leader, on the stage.
#include "DuelWorld.h"


#include <string>

namespace {

class DuelFraming : public ::testing::TestWithParam<DuelCase> {};

TEST_P(DuelFraming, KeepsBothFightersInThePictureFromTheFirstFrameToTheEnd) {
    const DuelCase c = GetParam();
    DuelWorld world(DuelWorld::Headless());
    world.RunToTheFight(c.crowd);
    FightController& fight = world.fight();
    ASSERT_TRUE(world.RunUntil([&] { return fight.canFight; }, 20.0f));
    int frames = 0, outside = 0;
    std::string firstWhy;
    auto watch = [&] {
        ++frames;
        const rt::Result<void> inFrame = world.BothFightersInFrame();
        if (inFrame) return;
        if (outside++ == 0) firstWhy = "frame " + std::to_string(frames) + ": " + inFrame.error();
    };
    if (c.win) {
        for (int tap = 0; tap < 40 && !fight.isBossDead; ++tap) {
            world.Tap();
            world.RunUntil([&] { return fight.isBossDead; }, 0.4f, watch);
        }
        ASSERT_TRUE(fight.isBossDead);
    } else {
        ASSERT_TRUE(world.RunUntil([&] { return fight.isPlayerDead; }, 40.0f, watch));
        // Knocked down and looked at, until the lose screen.
        ASSERT_TRUE(world.RunUntil([&] { return world.lostAt.has_value(); }, 10.0f, watch));
        const glm::vec3 leader = fight.entity->GetPosition();
        EXPECT_LT(leader.y, 10.0f) << "the beaten leader left the stage";
        EXPECT_GT(leader.z, world.game().GetBossStageTransform()->position().z) << "the beaten leader left the stage";
    }
    EXPECT_EQ(outside, 0) << outside << " of " << frames << " frames lose a fighter; first at " << firstWhy;
}

INSTANTIATE_TEST_SUITE_P(Crowds, DuelFraming, DuelCases(), DuelCaseName);

}  // namespace
