/*
 * Builds single obstacles by kind name and checks what they do when touched, shown, cleared away
 * or placed to one side. Every test opens a MapWorld first, since obstacles and members are
 * created into it. Contact is mostly played by calling AffectPlayer directly, whose result says
 * whether the member was killed; one test moves members into the trigger and lets physics report
 * the contact. Tests of a whole layer fill a MapObstacle's list by hand and then spawn or despawn
 * the layer.
 */
#include "MapWorld.h"

#include "tests/support/LogCapture.h"

#include "game/flow/MapObstacle.h"
#include "game/prefabs/ObstaclePrefabs.h"
#include "game/runner/BombObstacle.h"
#include "game/runner/BoxingObstacle.h"
#include "game/runner/Obstacle24.h"
#include "game/runner/RotateOstacle.h"

#include "engine/physics/BoxCollider.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the kind is set, so the rest of the plan keeps its defaults. Build does not spawn the
// obstacle, hence the OnSpawn call here. The result of Build is used unchecked, so the kind must
// be one it knows.
Obstacle* Place(const std::string& kind, rt::Transform* parent = nullptr) {
    LevelObstacle plan;
    plan.kind = kind;
    Obstacle* obstacle = ObstaclePrefabs::Build(plan, parent);
    obstacle->OnSpawn();
    return obstacle;
}

// How the member is prepared before contact: CanDie is left as created, Immortal gets its own
// flag, and SpeedingUp gets its state from the crowd it is put under.
enum class Toucher { CanDie, Immortal, SpeedingUp };

struct KillCase {
    const char* kind;
    Toucher toucher;
    // Also the value AffectPlayer must return.
    bool killed;         // the member dies
    // Two different ends are told apart here: a member who cannot die always smashes the obstacle,
    // while O5 and O7 are gone even after killing.
    bool obstacleStays;  // the obstacle is still on the road afterwards
};

// Killing kinds: static, hopping, rotating, breakable and the bomb.
const KillCase kKillCases[] = {
    {"O1", Toucher::CanDie, true, true},       {"O1", Toucher::Immortal, false, false},
    {"O1", Toucher::SpeedingUp, false, false}, {"O8", Toucher::CanDie, true, true},
    {"O8", Toucher::Immortal, false, false},   {"O10", Toucher::CanDie, true, true},
    {"O10", Toucher::SpeedingUp, false, false}, {"O5", Toucher::CanDie, true, false},
    {"O5", Toucher::Immortal, false, false},   {"O7", Toucher::CanDie, true, false},
    {"O7", Toucher::SpeedingUp, false, false},
};

// Indexed by the enum's value, so the order must match Toucher.
const char* const kToucherNames[] = {"CanDie", "Immortal", "SpeedingUp"};

// Becomes part of the test's name, as in "O1Immortal". Names within a suite must be unique, so a
// kind and toucher pair may appear in the table only once.
std::string Label(const KillCase& c) { return std::string(c.kind) + kToucherNames[static_cast<int>(c.toucher)]; }
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KillCase. Failures then show the label instead of raw bytes.
void PrintTo(const KillCase& c, std::ostream* out) { *out << Label(c); }

class KillingObstacle : public ::testing::TestWithParam<KillCase> {};

TEST_P(KillingObstacle, KillsWhoCanDieAndIsSmashedByWhoCannot) {
    const KillCase& c = GetParam();
    MapWorld world;
    Obstacle* obstacle = Place(c.kind);
    PlayerEntity* member = world.Member(true);
    if (c.toucher == Toucher::Immortal) member->isImmortal = true;
    if (c.toucher == Toucher::SpeedingUp) member->playerControl = world.Crowd(true);
    // Counted after the obstacle, the member and the crowd exist, so that only what the contact
    // itself spawns can raise the number.
    const int spawnedBefore = world.Spawned();

    EXPECT_EQ(obstacle->AffectPlayer(member), c.killed);

    EXPECT_EQ(member->isDead, c.killed);
    EXPECT_EQ(obstacle->gameObject().activeSelf(), c.obstacleStays);
    if (!c.killed) {
        EXPECT_GT(world.Spawned(), spawnedBefore) << "the smash burst";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KillingObstacle, ::testing::ValuesIn(kKillCases),
                         [](const ::testing::TestParamInfo<KillCase>& param) { return Label(param.param); });

TEST(Obstacles, ABombIsUsedUpByItsFirstContactAndExplodesOnce) {
    MapWorld world;
    // An explosion is recognised by its "Bomb" entry in the log, so the capture has to be running
    // before the contact.
    LogCapture log;
    rt::GameObject* layer = rt::GameObject::Create("MapObstacle");
    auto* mapObstacle = layer->AddComponent<MapObstacle>();
    Obstacle* bomb = Place("O7", &layer->transform());
    mapObstacle->cachedObstacleList.emplace_back(bomb);

    PlayerEntity* first = world.Member(true);
    EXPECT_TRUE(bomb->AffectPlayer(first));
    EXPECT_FALSE(bomb->gameObject().activeSelf());
    EXPECT_EQ(log.Count("Bomb"), 1);

    // The road is cleared later: a bomb that went off stays quiet.
    mapObstacle->OnDespawn();
    EXPECT_EQ(log.Count("Bomb"), 1);
}

// The whole way: members walk into the bomb's trigger, which sits on a part below the bomb itself.
TEST(Obstacles, OnTheRoadABombTakesTheFirstControlledMemberAndLetsTheNextPass) {
    MapWorld world;
    Obstacle* bomb = Place("O7");
    bomb->transform().SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    PlayerEntity* neutral = world.Member(false, glm::vec3(4.0f, 0.0f, 10.0f));
    PlayerEntity* first = world.Member(true, glm::vec3(-4.0f, 0.0f, 10.0f));
    PlayerEntity* next = world.Member(true, glm::vec3(-4.0f, 0.0f, 20.0f));
    // Everyone starts clear of the bomb: two members 4 to its sides, the third 10 further on.
    // These steps run before anybody is moved in.
    world.app().Steps(2);
    // Puts the member right on the bomb's position instead of walking it there, then steps so that
    // physics can notice the overlap and report it.
    auto walkIn = [&world](PlayerEntity* member) {
        member->SetTrigger(true);
        member->transform().SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
        world.app().Steps(3);
    };

    // The order matters: the neutral runner goes first, while the bomb is still live, so that
    // surviving shows it was ignored and not that the bomb was already spent.
    walkIn(neutral);
    EXPECT_FALSE(neutral->isDead) << "grey runners are not tested against obstacles";
    EXPECT_TRUE(bomb->gameObject().activeSelf());

    walkIn(first);
    EXPECT_TRUE(first->isDead);
    EXPECT_FALSE(bomb->gameObject().activeSelf());

    walkIn(next);
    EXPECT_FALSE(next->isDead);
}

TEST(Obstacles, AnUntouchedBombExplodesWhenTheRoadIsCleared) {
    MapWorld world;
    LogCapture log;
    Obstacle* bomb = Place("O7");
    bomb->OnDespawn();
    EXPECT_EQ(log.Count("Bomb"), 1);
}

// Buttons, punches, maces, flaps, thorns, box piles and the saw's own body
// start their parts and kill nobody.
class Mechanism : public ::testing::TestWithParam<const char*> {};

TEST_P(Mechanism, StartsAndDoesNotKill) {
    MapWorld world;
    Obstacle* obstacle = Place(GetParam());
    PlayerEntity* member = world.Member(true);
    world.app().Steps(2);

    EXPECT_FALSE(obstacle->AffectPlayer(member));
    EXPECT_FALSE(member->isDead);
    EXPECT_TRUE(obstacle->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Mechanism, ::testing::Values("O13", "O15", "O16", "O17", "O18", "O23", "O24"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

TEST(Obstacles, ABoxPileScattersForAllToSeeAtTheFirstContactOnly) {
    MapWorld world;
    rt::GameObject* road = rt::GameObject::Create("Road");
    // The collider is 1 high and centred at -0.5, so the road's surface is at y 0.
    road->transform().SetPosition({0.0f, -0.5f, 0.0f});
    road->AddComponent<rt::BoxCollider>()->SetSize({20.0f, 1.0f, 40.0f});
    auto* pile = dynamic_cast<Obstacle24*>(Place("O24"));
    ASSERT_NE(pile, nullptr);
    world.app().Steps(30);  // the boxes settle on the road
    std::vector<glm::vec3> before;
    // Taken after the boxes have settled, otherwise their drop onto the road would count as part
    // of the flight.
    for (const auto& body : pile->rigidbodyArray) before.push_back(body->transform().position());

    PlayerEntity* member = world.Member(true, {0.0f, 0.0f, -3.0f});
    EXPECT_FALSE(pile->AffectPlayer(member));
    EXPECT_TRUE(pile->isCollided);
    world.app().Steps(30);  // half a second
    // Starts above any distance a box can fly, so the first box replaces it. Checking the smallest
    // distance alone then covers every box.
    float least = 1e9f;
    for (std::size_t i = 0; i < before.size(); ++i)
        least = std::min(least, glm::distance(pile->rigidbodyArray[i]->transform().position(), before[i]));
    EXPECT_GT(least, 1.0f) << "every box flies off, a metre at least";

    std::vector<glm::vec3> velocities;
    for (const auto& body : pile->rigidbodyArray) velocities.push_back(body->velocity());
    // No step runs between the two readings, so gravity and collisions cannot alter the velocities
    // and they may be compared exactly.
    pile->AffectPlayer(member);  // the next touch pushes nothing
    for (std::size_t i = 0; i < velocities.size(); ++i)
        EXPECT_EQ(pile->rigidbodyArray[i]->velocity(), velocities[i]) << "box " << i;
}

TEST(Obstacles, AButtonFiresThePunchToItsEnd) {
    MapWorld world;
    auto* boxing = dynamic_cast<BoxingObstacle*>(Place("O15"));
    ASSERT_NE(boxing, nullptr);
    EXPECT_EQ(boxing->target_TF->localPosition(), boxing->targetStartPos);

    boxing->AffectPlayer(world.Member(true));
    // Sixty steps are about a second, enough for both the punch and the button to reach their
    // ends.
    world.app().Steps(60);

    EXPECT_NEAR(glm::distance(boxing->target_TF->localPosition(), boxing->targetEndPos), 0.0f, 1e-3f);
    EXPECT_NEAR(boxing->button_TF->localPosition().y, BoxingObstacle::kButtonDepth, 1e-3f);
}

TEST(Obstacles, RotatingObstaclesStartHalfASecondApartInListOrder) {
    MapWorld world;
    rt::GameObject* layer = rt::GameObject::Create("MapObstacle");
    auto* mapObstacle = layer->AddComponent<MapObstacle>();
    std::vector<RotateOstacle*> rotating;
    for (const char* kind : {"O10", "O1", "O12", "O11", "O21", "O7", "O10"}) {
        LevelObstacle plan;
        plan.kind = kind;
        // Built without spawning, unlike in Place: the layer's OnSpawn below is what has to start
        // them, with their offsets.
        Obstacle* obstacle = ObstaclePrefabs::Build(plan, &layer->transform());
        mapObstacle->cachedObstacleList.emplace_back(obstacle);
        if (auto* r = dynamic_cast<RotateOstacle*>(obstacle)) rotating.push_back(r);
    }
    mapObstacle->cachedObstacleList.emplace_back(nullptr);  // an empty entry is skipped

    mapObstacle->OnSpawn();

    ASSERT_EQ(rotating.size(), 5u);
    // Only rotating obstacles count towards the offset. O12 is third in the list but second to
    // rotate, so it starts at 0.5 s, and the last O10 at 2.0 s. No step has run, so Elapsed shows
    // the bare offset.
    for (std::size_t i = 0; i < rotating.size(); ++i)
        EXPECT_NEAR(rotating[i]->rotateTween.Elapsed(), 0.5f * static_cast<float>(i), 1e-4f) << "obstacle " << i;
}

// Mirroring is a scale of -1 along x on that part; the other two placements leave it at 1.
TEST(Obstacles, ALeftPlacementMirrorsTheLocationPart) {
    MapWorld world;
    for (auto [location, scale] : {std::pair{ObstacleLocation::Left, -1.0f}, std::pair{ObstacleLocation::Mid, 1.0f},
                                   std::pair{ObstacleLocation::Right, 1.0f}}) {
        Obstacle* obstacle = Place("O15");
        obstacle->SetLocation(location);
        EXPECT_EQ(obstacle->cachedLocationTransform->localScale(), glm::vec3(scale, 1.0f, 1.0f));
    }
}

TEST(Obstacles, ShowingMakesEveryOwnColliderATrigger) {
    MapWorld world;
    Obstacle* obstacle = Place("O2");
    ASSERT_FALSE(obstacle->colliderArray.empty());
    // Place has already spawned the obstacle once, so one collider is turned solid again to give
    // the second OnSpawn something to change.
    obstacle->colliderArray.front()->SetIsTrigger(false);
    obstacle->OnSpawn();
    for (const auto& collider : obstacle->colliderArray) EXPECT_TRUE(collider->isTrigger());
    obstacle->SetColliders(false);
    for (const auto& collider : obstacle->colliderArray) EXPECT_FALSE(collider->enabled());
}

}  // namespace
