// The number over the crowd while it runs the first level, held down
// through the input layer: always the count of living members, rising as
// grey runners join and falling as members die, above their heads.
#include "DuelWorld.h"

#include "game/runner/CrowdCounter.h"

#include <algorithm>
#include <cmath>

namespace {

TEST(CrowdCounterRun, ShowsTheLivingMembersAboveTheCrowdAllTheWayToTheMergeLine) {
    DuelWorld world(DuelWorld::Headless());
    world.PressPlay();
    Player& crowd = *world.game().GetPlayer();
    CrowdCounter& counter = *crowd.crowdCounter;
    int most = 0, rises = 0, falls = 0, wrong = 0, last = 0;
    rt::Input::PointerDown(DuelWorld::kFinger);
    // A slow weave across the road, to meet runners and obstacles alike.
    int frame = 0;
    const bool reached = world.RunUntil([&] { return world.game().IsLevelFight(); }, 90.0f, [&] {
        const float sway = 80.0f * std::sin(static_cast<float>(++frame) * 0.04f);
        rt::Input::PointerMove(DuelWorld::kFinger + glm::vec2(sway, 0.0f));
        int alive = 0;
        float tallest = 0.0f;
        for (const auto& member : crowd.entitiesList)
            if (member && !member->IsDead()) {
                ++alive;
                tallest = std::max(tallest, member->standingHeight * member->GetSize());
            }
        if (alive == 0 || crowd.isMerge) return;
        if (!counter.IsShown() || counter.ShownValue() != alive || counter.ShowsPower()) ++wrong;
        const glm::vec3 above = counter.transform().position() - crowd.transform().position();
        EXPECT_NEAR(above.y, tallest + CrowdCounter::kClearance, 0.01f);
        EXPECT_NEAR(glm::length(glm::vec2(above.x, above.z)), 0.0f, 0.01f);
        if (last && alive > last) ++rises;
        if (last && alive < last) ++falls;
        last = alive;
        most = std::max(most, alive);
    });
    rt::Input::PointerUp(DuelWorld::kFinger);
    ASSERT_TRUE(reached) << "the crowd never reached the merge line";
    EXPECT_EQ(wrong, 0) << "frames where the number was not the living members";
    EXPECT_GT(rises, 0) << "no runner joined";
    EXPECT_GT(falls, 0) << "no member died";
    EXPECT_GT(most, 1);
}

TEST(CrowdCounterRun, IsHiddenOnTheHomeScreen) {
    DuelWorld world(DuelWorld::Headless());
    ASSERT_TRUE(world.RunUntil(
        [] {
            const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
            return master && master->isMasterReady;
        },
        20.0f));
    world.Seconds(1.0f);
    EXPECT_FALSE(GameManager::Instance()->GetPlayer()->crowdCounter->IsShown());
}

}  // namespace
