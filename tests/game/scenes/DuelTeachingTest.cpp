// What a first duel teaches: the leader squares up within reach of the
// boss, whatever its size, and the tap hint comes back whenever a second
// goes by without a tap, telling a finger held down to let go.
#include "DuelWorld.h"

#include "game/ui/ScreenFight.h"

namespace {

TEST(DuelTeaching, TheFightersSquareUpWithinReachAtEveryCrowdSize) {
    for (const int crowd : {1, 20, 150}) {
        DuelWorld world(DuelWorld::Headless());
        world.RunToTheFight(crowd);
        FightController& fight = world.fight();
        ASSERT_TRUE(world.RunUntil([&] { return fight.canFight; }, 20.0f)) << crowd;
        const float gap = fight.boss->transform().position().z - fight.entity->GetPosition().z;
        const float tallest =
            std::max(fight.boss->standingHeight, fight.entity->standingHeight * fight.entity->GetSize());
        EXPECT_GT(gap, 0.3f * tallest) << "crowd " << crowd << ": the fighters stand inside each other";
        EXPECT_LT(gap, 0.5f * tallest) << "crowd " << crowd << ": punches thrown at the air, " << gap << " m apart";
    }
}

TEST(DuelTeaching, TheHintComesBackASecondAfterTheLastTapAndTellsAHeldFingerToLetGo) {
    DuelWorld world(DuelWorld::Headless());
    world.RunToTheFight(20);
    FightController& fight = world.fight();
    ASSERT_TRUE(world.RunUntil([&] { return fight.canFight; }, 20.0f));
    ScreenFight& screen = *UIManager::Instance()->GetScreen<ScreenFight>();
    ASSERT_TRUE(screen.guide->activeSelf()) << "the hint opens the duel";

    world.Tap();
    world.Step();
    EXPECT_FALSE(screen.guide->activeSelf()) << "the first tap ends the hint";
    world.Seconds(0.8f);
    EXPECT_FALSE(screen.guide->activeSelf()) << "back too soon";
    world.Seconds(0.4f);
    ASSERT_TRUE(screen.guide->activeSelf()) << "a second without a tap and no hint";
    EXPECT_EQ(screen.tmpGuide->text(), ScreenFight::kTapText);

    world.Tap();
    world.Step();
    EXPECT_FALSE(screen.guide->activeSelf());
    world.Seconds(0.4f);
    rt::Input::PointerDown(DuelWorld::kFinger);  // a tap that lands, then the finger stays down
    world.Seconds(1.2f);
    ASSERT_TRUE(screen.guide->activeSelf()) << "a held finger punches once and is never told";
    EXPECT_EQ(screen.tmpGuide->text(), ScreenFight::kHeldText);
    rt::Input::PointerUp(DuelWorld::kFinger);
    world.Step();
}

}  // namespace
