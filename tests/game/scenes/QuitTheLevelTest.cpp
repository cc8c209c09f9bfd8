// Giving a level up on the road is asked about first: the back arrow and
// the back key pause the run under "QUIT THE LEVEL?"; going on leaves the
// crowd standing until the finger comes down again, quitting goes home.
// On the lose screen the back key turns the revive down.
#include "DuelWorld.h"

#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenInGame.h"
#include "game/ui/ScreenLoseGame.h"

namespace {

float LeaderZ(Player& crowd) { return crowd.FirstEntity()->GetPosition().z; }

glm::vec2 Centre(const rt::Component& control) {
    rt::Canvas::UpdateAll();
    const rt::ScreenRect r = rt::RectTransform::Of(control.gameObject())->screenRect();
    return {r.x + 0.5f * r.width, r.y + 0.5f * r.height};
}

TEST(QuitTheLevel, TheArrowAndTheBackKeyAskGoOnWaitsForTheFingerAndQuitGoesHome) {
    DuelWorld world(DuelWorld::Headless());
    world.PressPlay();
    Player& crowd = *world.game().GetPlayer();
    ScreenInGame& run = *UIManager::Instance()->GetScreen<ScreenInGame>();
    ASSERT_TRUE(world.RunUntil([&] { return run.isShowing; }, 5.0f));

    for (const bool byKey : {true, false}) {
        const char* how = byKey ? "back key" : "back arrow";
        rt::Input::PointerDown(DuelWorld::kFinger);
        world.Seconds(1.0f);
        rt::Input::PointerUp(DuelWorld::kFinger);
        world.Step();
        if (byKey) {
            rt::Input::PointerDown(DuelWorld::kFinger);  // asked while the finger holds the crowd on its way
            world.Step();
            rt::Input::BackKey();
            world.Step();
            rt::Input::PointerUp(DuelWorld::kFinger);
            world.Step();
        } else {
            world.Tap(Centre(*run.btnReset));
            world.Step();
        }
        ASSERT_EQ(run.groupQuit->alpha(), 1.0f) << how << " did not ask";
        EXPECT_TRUE(run.isShowing) << how << " ended the level without asking";
        const float asked = LeaderZ(crowd);
        world.Seconds(1.0f);
        EXPECT_EQ(LeaderZ(crowd), asked) << how << ": the run goes on under the question";

        world.Tap(Centre(*run.btnGoOn));
        world.Step();
        EXPECT_EQ(run.groupQuit->alpha(), 0.0f) << how;
        world.Seconds(1.0f);
        EXPECT_NEAR(LeaderZ(crowd), asked, 0.05f) << how << ": the crowd ran without a finger";
        rt::Input::PointerDown(DuelWorld::kFinger);
        world.Seconds(0.5f);
        rt::Input::PointerUp(DuelWorld::kFinger);
        world.Step();
        EXPECT_GT(LeaderZ(crowd), asked + 0.5f) << how << ": the finger does not run the crowd again";
    }

    // The back key on the question goes on; the arrow, then quit, goes home.
    world.Tap(Centre(*run.btnReset));
    world.Step();
    rt::Input::BackKey();
    world.Step();
    EXPECT_EQ(run.groupQuit->alpha(), 0.0f) << "back on the question goes on";
    EXPECT_TRUE(run.isShowing);
    world.Tap(Centre(*run.btnReset));
    world.Step();
    world.Tap(Centre(*run.btnQuit));
    world.Step();
    EXPECT_FALSE(run.isShowing);
    EXPECT_TRUE(UIManager::Instance()->GetScreen<ScreenHome>()->isShowing);
    EXPECT_FALSE(world.game().IsLevelStart());
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

TEST(QuitTheLevel, TheBackKeyOnTheLoseScreenTurnsTheReviveDown) {
    DuelWorld world(DuelWorld::Headless());
    world.PressPlay();
    Player& crowd = *world.game().GetPlayer();
    rt::Input::PointerDown(DuelWorld::kFinger);
    ASSERT_TRUE(world.RunUntil([&] { return !crowd.entitiesList.empty(); }, 10.0f));
    std::vector<PlayerEntity*> members;
    for (const auto& member : crowd.entitiesList) members.push_back(member.get());
    for (PlayerEntity* member : members) member->OnDead();
    ScreenLoseGame& lose = *UIManager::Instance()->GetScreen<ScreenLoseGame>();
    ASSERT_TRUE(world.RunUntil([&] { return lose.isShowing; }, 3.0f));
    rt::Input::PointerUp(DuelWorld::kFinger);
    ASSERT_TRUE(lose.btnReviveByAds->gameObject().activeSelf()) << "a revive is on offer";

    rt::Input::BackKey();
    world.Step();
    EXPECT_FALSE(lose.isShowing);
    EXPECT_TRUE(UIManager::Instance()->GetScreen<ScreenHome>()->isShowing);
    EXPECT_FALSE(world.game().IsLevelStart());
}

}  // namespace
