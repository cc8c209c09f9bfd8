// A crowd wiped out on the road of the first level and revived through the
// lose screen's video, all through the input layer: it stands, under its
// shields, until the player holds the screen again, as at a level's start,
// and the shields last a while into the run.
#include "DuelWorld.h"

#include "game/ui/ScreenInGame.h"
#include "game/ui/ScreenLoseGame.h"

#include <vector>

namespace {

std::vector<glm::vec3> Positions(const std::vector<rt::Ref<PlayerEntity>>& members) {
    std::vector<glm::vec3> at;
    for (const auto& member : members) at.push_back(member->GetPosition());
    return at;
}

TEST(ReviveOnTheRoad, TheRevivedCrowdWaitsForTheFingerAndKeepsItsShieldsIntoTheRun) {
    DuelWorld world(DuelWorld::Headless());
    world.PressPlay();
    Player& crowd = *world.game().GetPlayer();
    rt::Input::PointerDown(DuelWorld::kFinger);
    ASSERT_TRUE(world.RunUntil([&] { return crowd.entitiesList.size() >= 3; }, 30.0f));
    // Still holding, the crowd runs into its end.
    std::vector<PlayerEntity*> members;
    for (const auto& member : crowd.entitiesList) members.push_back(member.get());
    for (PlayerEntity* member : members) member->OnDead();
    ScreenLoseGame* lose = UIManager::Instance()->GetScreen<ScreenLoseGame>();
    ASSERT_TRUE(world.RunUntil([&] { return lose->isShowing; }, 3.0f));
    rt::Input::PointerUp(DuelWorld::kFinger);
    ASSERT_TRUE(lose->btnReviveByAds->gameObject().activeInHierarchy());

    // The revive control, pressed until a video plays to its end.
    world.Seconds(2.0f);
    for (int attempt = 0; attempt < 5 && crowd.entitiesList.empty(); ++attempt) {
        rt::Canvas::UpdateAll();
        const rt::ScreenRect revive = rt::RectTransform::Of(lose->btnReviveByAds->gameObject())->screenRect();
        world.Tap({revive.x + 0.5f * revive.width, revive.y + 0.5f * revive.height});
        world.RunUntil([&] { return !crowd.entitiesList.empty(); }, 8.0f);
    }
    ASSERT_FALSE(crowd.entitiesList.empty()) << "no video granted the revive";
    EXPECT_FALSE(lose->isShowing);
    ScreenInGame* run = UIManager::Instance()->GetScreen<ScreenInGame>();
    EXPECT_TRUE(run->isShowing);

    // Untouched for longer than a shield used to last: nobody moves, all are
    // shielded (a grey runner they stand on may still join them).
    std::vector<rt::Ref<PlayerEntity>> revived(crowd.entitiesList.begin(), crowd.entitiesList.end());
    const std::vector<glm::vec3> before = Positions(revived);
    world.Seconds(5.0f);
    const std::vector<glm::vec3> after = Positions(revived);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_LT(glm::distance(before[i], after[i]), 0.05f) << "member " << i << " moved without a finger";
    for (const auto& member : revived) {
        EXPECT_TRUE(member->isImmortal);
        EXPECT_TRUE(member->FX_Shield->activeSelf());
    }
    EXPECT_TRUE(run->holdDrag_GO->activeSelf()) << "the hint to hold the screen";

    // The finger: they run, shielded for the first seconds of it.
    rt::Input::PointerDown(DuelWorld::kFinger);
    world.Seconds(1.0f);
    EXPECT_GT(crowd.transform().position().z, before.front().z + 2.0f) << "the crowd did not run";
    EXPECT_FALSE(run->holdDrag_GO->activeSelf());
    for (const auto& member : revived) EXPECT_TRUE(member->isImmortal);
    world.Seconds(2.5f);
    for (const auto& member : revived) EXPECT_FALSE(member && member->isImmortal);
    rt::Input::PointerUp(DuelWorld::kFinger);
}

}  // namespace
