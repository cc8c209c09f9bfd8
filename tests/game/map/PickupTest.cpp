/*
 * Checks what each pickup does to the player's data, to the running crowd and to itself. Place
 * puts an item in the world ready to be taken. A test then either calls AffectPlayer directly,
 * which covers the item's own rule, or moves members onto the item and steps the app, which covers
 * the route through physics. Results are read from the data objects, the game's counters and the
 * item's active state.
 */
#include "MapWorld.h"

#include "game/data/CurrencyType.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataPlayer.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/runner/ItemCoin.h"
#include "game/runner/ItemJump.h"
#include "game/runner/ItemKey.h"
#include "game/runner/ItemSpeedUp.h"

#include <gtest/gtest.h>

namespace {

// Instantiates the prefab unrotated and calls OnShow by hand, so the item starts from its shown
// state before a test touches it. T has to be a component of the instantiated object, because the
// pointer is used at once.
template <class T>
T* Place(const rt::Prefab& prefab, const glm::vec3& position = glm::vec3(0.0f)) {
    rt::GameObject* object = prefab.Instantiate(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* item = object->GetComponent<T>();
    item->OnShow();
    return item;
}

TEST(Pickups, ACoinPaysFiveGoldOnceHoweverManyMembersTakeIt) {
    MapWorld world;
    auto* coin = Place<ItemCoin>(ItemPrefabs::Coin());
    const int gold = world.Data<DataCurrency>().GetCurrency(CurrencyType::Gold);

    // Two different members take the same coin with no step between them. The second call must
    // find it already taken, so the gold grows by kGold and not by twice that.
    coin->AffectPlayer(world.Member(true));
    coin->AffectPlayer(world.Member(true));

    EXPECT_EQ(world.Data<DataCurrency>().GetCurrency(CurrencyType::Gold), gold + ItemCoin::kGold);
    EXPECT_EQ(world.game().coinCollected, 1);
    EXPECT_FALSE(coin->gameObject().activeSelf());
}

// The whole way: members touch the coin through physics in one step.
TEST(Pickups, TwoMembersReachingACoinInOneStepPayOnce) {
    MapWorld world;
    auto* coin = Place<ItemCoin>(ItemPrefabs::Coin(), glm::vec3(0.0f, 0.0f, 10.0f));
    const int gold = world.Data<DataCurrency>().GetCurrency(CurrencyType::Gold);
    PlayerEntity* first = world.Member(true, glm::vec3(-3.0f, 0.0f, 10.0f));
    PlayerEntity* second = world.Member(true, glm::vec3(3.0f, 0.0f, 10.0f));
    // The members start 3 units either side of the coin and settle there first. They are then put
    // 0.2 either side of it together, so both contacts fall in the same step.
    world.app().Steps(2);
    for (PlayerEntity* member : {first, second}) {
        member->SetTrigger(true);
        member->transform().SetPosition(glm::vec3(member == first ? -0.2f : 0.2f, 0.0f, 10.0f));
    }
    world.app().Steps(3);

    EXPECT_EQ(world.Data<DataCurrency>().GetCurrency(CurrencyType::Gold), gold + ItemCoin::kGold);
    EXPECT_EQ(world.game().coinCollected, 1);
    EXPECT_FALSE(coin->gameObject().activeSelf());
}

TEST(Pickups, ANeutralRunnerWalksThroughACoin) {
    MapWorld world;
    auto* coin = Place<ItemCoin>(ItemPrefabs::Coin(), glm::vec3(0.0f, 0.0f, 10.0f));
    PlayerEntity* runner = world.Member(false, glm::vec3(3.0f, 0.0f, 10.0f));
    world.app().Steps(2);
    runner->SetTrigger(true);
    // Put right on the coin with its trigger on, so only its being neutral can keep the coin from
    // being taken.
    runner->transform().SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    world.app().Steps(3);

    EXPECT_EQ(world.game().coinCollected, 0);
    EXPECT_TRUE(coin->gameObject().activeSelf());
}

TEST(Pickups, AKeyRaisesTheKeyCountOnceThenRisesAndHides) {
    MapWorld world;
    // Set before the key is taken, so that the level stored with the key has a known value to
    // compare with.
    world.Data<DataLevel>().SetCurrentLevelId(4);
    auto* key = Place<ItemKey>(ItemPrefabs::Key());
    const int keys = world.Data<DataPlayer>().KeyCollect();

    for (int i = 0; i < 3; ++i) key->AffectPlayer(world.Member(true));

    EXPECT_EQ(world.Data<DataPlayer>().KeyCollect(), keys + 1);
    EXPECT_EQ(world.Data<DataLevel>().LatestKeyCollectted(), 4);
    // The rise takes time, so hiding and the final height are checked only after these steps.
    world.app().Steps(40);
    EXPECT_FALSE(key->gameObject().activeSelf());
    EXPECT_NEAR(key->transform().localPosition().y, ItemKey::kRiseHeight, 1e-3f);

    // Showing a taken key again has to clear isCollided and undo the rise, or the key would come
    // back already used and too high.
    key->OnShow();
    EXPECT_FALSE(key->isCollided);
    EXPECT_EQ(key->transform().localPosition().y, 0.0f);
}

TEST(Pickups, AJumpPadThrowsEveryMemberAndStays) {
    MapWorld world;
    auto* pad = Place<ItemJump>(ItemPrefabs::Jump());
    // Unlike a coin, the pad is not used up: isTriggered ends up true, yet the tenth member still
    // jumps.
    for (int i = 0; i < 10; ++i) {
        PlayerEntity* member = world.Member(true, glm::vec3(static_cast<float>(i), 0.0f, 0.0f));
        pad->AffectPlayer(member);
        EXPECT_TRUE(member->isJumping) << "member " << i;
    }
    EXPECT_TRUE(pad->isTriggered);
    EXPECT_TRUE(pad->gameObject().activeSelf());
}

TEST(Pickups, ASpeedItemHidesAndSpeedsTheMembersCrowdUp) {
    MapWorld world;
    auto* speed = Place<ItemSpeedUp>(ItemPrefabs::SpeedUp());
    Player* crowd = world.Crowd(false);
    PlayerEntity* member = world.Member(true);
    // Links the member to the crowd by hand, because the speed-up is checked on the crowd and not
    // on the member that touched the item.
    member->playerControl = crowd;

    speed->AffectPlayer(member);

    EXPECT_FALSE(speed->gameObject().activeSelf());
    EXPECT_FALSE(speed->CachedCollider()->enabled());
    EXPECT_TRUE(crowd->IsSpeedUp());
}

}  // namespace
