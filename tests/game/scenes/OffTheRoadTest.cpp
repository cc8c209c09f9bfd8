// Members that leave the road of the first level (thrown over a fence, pushed
// off its edge, fallen through it) are lost as an obstacle's victims are; the
// ones between the fences run on, one pressed against a fence too; a crowd
// that all leaves the road loses the level instead of running on beside it,
// and its revive stands on the road.
#include "DuelWorld.h"

#include "game/flow/MapController.h"
#include "game/flow/Road.h"
#include "game/runner/CrowdCounter.h"

#include <algorithm>
#include <vector>

namespace {

bool Listed(const Player& crowd, const PlayerEntity* member) {
    return std::any_of(crowd.entitiesList.begin(), crowd.entitiesList.end(),
                       [member](const rt::Ref<PlayerEntity>& listed) { return listed.get() == member; });
}

TEST(OffTheRoad, MembersOffTheRoadAreLostAtOnceAndACrowdThatAllLeavesLosesTheLevel) {
    DuelWorld world(DuelWorld::Headless());
    world.PressPlay();
    Player& crowd = *world.game().GetPlayer();
    rt::Input::PointerDown(DuelWorld::kFinger);
    ASSERT_TRUE(world.RunUntil([&] { return crowd.entitiesList.size() >= 4; }, 30.0f));
    rt::Input::PointerUp(DuelWorld::kFinger);
    world.Seconds(0.5f);
    ASSERT_GE(crowd.entitiesList.size(), 4u);
    const RoadArea road = world.game().GetMap()->road->Area();
    std::vector<PlayerEntity*> members;
    for (const auto& member : crowd.entitiesList) members.push_back(member.get());
    const float z = crowd.transform().position().z;

    // Three strays, the first one shielded; one keeper pressed against the
    // right fence and pushed down into the surface.
    const std::vector<glm::vec3> strays{{road.maxX + 2.0f, 0.0f, z},  // thrown over the right fence
                                        {road.minX - 1.5f, 3.0f, z},  // over the left one, still in the air
                                        {0.0f, road.top - 3.0f, z}};  // fallen through the surface
    members[0]->SetImmortal(3.0f);
    for (std::size_t i = 0; i < strays.size(); ++i) members[i]->transform().SetPosition(strays[i]);
    PlayerEntity* pressed = members[strays.size()];
    pressed->transform().SetPosition({road.maxX - PlayerEntity::kBodyRadius, road.top - 0.5f * RoadArea::kFallDepth, z});
    const std::size_t before = crowd.entitiesList.size();
    world.Seconds(0.1f);
    EXPECT_FLOAT_EQ(pressed->GetPosition().y, road.top) << "the road did not hold the sunk member up";

    for (std::size_t i = 0; i < strays.size(); ++i) {
        EXPECT_FALSE(Listed(crowd, members[i])) << "stray " << i;
        EXPECT_FALSE(members[i]->gameObject().activeSelf()) << "stray " << i << " is not back in the pool";
    }
    for (std::size_t i = strays.size(); i < members.size(); ++i) {
        EXPECT_TRUE(Listed(crowd, members[i])) << "member " << i << " between the fences";
        EXPECT_FALSE(members[i]->IsDead()) << "member " << i;
    }
    EXPECT_EQ(crowd.entitiesList.size(), before - strays.size());
    EXPECT_EQ(crowd.crowdCounter->ShownValue(), static_cast<int>(crowd.entitiesList.size()));
    EXPECT_FALSE(world.lostAt.has_value());

    // Everyone left over the fence: the level is lost as when the last one dies on an obstacle.
    for (const auto& member : crowd.entitiesList) member->transform().SetPosition({road.maxX + 3.0f, 0.0f, z});
    ASSERT_TRUE(world.RunUntil([&] { return world.lostAt.has_value(); }, 2.0f)) << "the level never ended";
    EXPECT_TRUE(crowd.entitiesList.empty());
    EXPECT_EQ(crowd.reviveCount, 0) << "so the revive is offered";

    // A crowd that died against a fence comes back on the road, every member of it.
    crowd.transform().SetPosition({road.maxX - PlayerEntity::kBodyRadius, 0.0f, z});
    crowd.Revive();
    const std::size_t revived = crowd.entitiesList.size();
    ASSERT_GT(revived, 0u);
    world.Step();
    EXPECT_EQ(crowd.entitiesList.size(), revived);
    for (const auto& member : crowd.entitiesList) EXPECT_LE(member->GetPosition().x, road.maxX);
}

TEST(OffTheRoad, AHardDragPressesTheCrowdAgainstTheFenceAndLosesNobody) {
    DuelWorld world(DuelWorld::Headless());
    world.PressPlay();
    Player& crowd = *world.game().GetPlayer();
    rt::Input::PointerDown(DuelWorld::kFinger);
    ASSERT_TRUE(world.RunUntil([&] { return crowd.entitiesList.size() >= 4; }, 30.0f));
    // A dozen in all, standing round the crowd's centre as if just taken.
    const glm::vec3 centre = crowd.transform().position();
    for (int i = 0; crowd.entitiesList.size() < 12; ++i) {
        const glm::vec3 at = centre + glm::vec3(static_cast<float>(i % 4) - 1.5f, 0.0f, static_cast<float>(i / 4) - 1.0f);
        rt::Transform* spawned = PoolManager::Instance()->SpawnObject(PoolType::Player_Entity, at, {1, 0, 0, 0}, nullptr);
        PlayerEntity* member = spawned->gameObject().GetComponent<PlayerEntity>();
        member->gameObject().SetActive(true);
        member->OnControl();
    }
    const std::size_t before = crowd.entitiesList.size();
    std::vector<PlayerEntity*> members;
    for (const auto& member : crowd.entitiesList) members.push_back(member.get());
    const RoadArea road = world.game().GetMap()->road->Area();
    // A steady drag to the right, far more than crossing the road takes,
    // keeps pressing the crowd into the fence for a second.
    rt::Input::PointerUp(DuelWorld::kFinger);
    world.Step();
    glm::vec2 finger{20.0f, DuelWorld::kFinger.y};
    rt::Input::PointerDown(finger);
    world.Step();
    for (int frame = 0; frame < 60; ++frame) {
        finger.x += 500.0f / 60.0f;
        rt::Input::PointerMove(finger);
        world.Step();
    }
    rt::Input::PointerUp(finger);
    EXPECT_GE(crowd.entitiesList.size(), before);
    for (PlayerEntity* member : members) {
        EXPECT_FALSE(member->IsDead());
        EXPECT_LE(member->GetPosition().x, road.maxX);
    }
    float farthest = road.minX;
    for (const auto& member : crowd.entitiesList) farthest = std::max(farthest, member->GetPosition().x);
    EXPECT_GT(farthest, road.maxX - 2.0f * PlayerEntity::kBodyRadius) << "the drag did not take the crowd to the fence";
}

}  // namespace
