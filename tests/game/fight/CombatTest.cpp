/*
 * Tests two components a character brings to a fight: one closes in on a target and attacks it,
 * the other hangs weapons on the body. The chase tests put a call-recording character beside the
 * component, then drive it by calling OnUpdate directly or by invoking animation events, so the
 * app loop is never stepped. The weapon tests use a real pool: a weapon is spawned, mounted,
 * removed and then expected back from a later spawn. GoogleTest builds a fresh fixture for each
 * test, so no chase state or pooled clone carries over.
 */
#include "game/fight/CharacterFight.h"
#include "game/fight/CharacterWeapon.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/PoolAsset.h"
#include "game/foundation/PoolManager.h"
#include "game/runner/AnimationEvent.h"
#include "game/runner/AnimationKeyHash.h"
#include "game/runner/Character.h"
#include "game/runner/CharacterAnimation.h"
#include "game/runner/CharacterOutfit.h"
#include "game/runner/CharacterRun.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace {

// A character that only records what its fight component asks of it.
class Fighter final : public Character {
public:
    int moves = 0;
    int turns = 0;
    std::vector<int> attacks;
    void Move(const glm::vec3& direction) override {
        (void)direction;
        ++moves;
    }
    void Rotate(const glm::vec3& direction) override {
        (void)direction;
        ++turns;
    }
    void Attack(int value) override { attacks.push_back(value); }
};

class CharacterFightTest : public ::testing::Test {
protected:
    CharacterFightTest() {
        rt::GameObject* object = rt::GameObject::Create("Fighter");
        // The object stays inactive until the references below are set, so code that runs on
        // activation finds them filled in.
        object->SetActive(false);
        animation = object->AddComponent<CharacterAnimation>();
        fight = object->AddComponent<CharacterFight>();
        body = object->AddComponent<rt::Rigidbody>();
        body->SetUseGravity(false);
        fighter = object->AddComponent<Fighter>();
        fighter->characterAnimation = animation;
        fighter->characterFight = fight;
        fighter->cachedTransform = &object->transform();
        fighter->cachedRigidbody = body;
        object->SetActive(true);
        target = &rt::GameObject::Create("Target")->transform();
    }

    // With the fighter at the origin, a distance of 1 is really sqrt(1 + 9) = 3.16 away in space.
    // The tests still expect an attack there and none at 2.01, so a check that included height
    // would fail them.
    void Place(float distance) { target->SetPosition({0.0f, 3.0f, distance}); }  // height does not count
    void Steps(int n) {
        for (int i = 0; i < n; ++i) fight->OnUpdate(1.0f / 60.0f);
    }

    rt::App app;
    CharacterAnimation* animation = nullptr;
    CharacterFight* fight = nullptr;
    rt::Rigidbody* body = nullptr;
    Fighter* fighter = nullptr;
    rt::Transform* target = nullptr;
};

// The fixture never assigns fight->character, so a match here proves the link is made while the
// object is being set up.
TEST_F(CharacterFightTest, TheOwnerIsGivenAtInitialisation) { EXPECT_EQ(fight->character.get(), fighter); }

// The limit itself counts as within reach. Five frames give five turns but a single attack,
// because isAttack stays set while the target remains close.
TEST_F(CharacterFightTest, AtExactlyTheChaseDistanceTheFighterStopsAndAttacksOnce) {
    Place(fight->chaseDistance);
    fight->Chase(target);
    // Leftover speed is given after Chase so that the zero velocity checked below can only come
    // from the stop itself.
    body->SetVelocity({0.0f, 0.0f, 4.0f});
    Steps(5);
    EXPECT_EQ(fighter->moves, 0);
    EXPECT_EQ(fighter->turns, 5);
    ASSERT_EQ(fighter->attacks.size(), 1u);
    EXPECT_GE(fighter->attacks[0], 1);
    EXPECT_LE(fighter->attacks[0], 3);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(fight->isAttack);
}

// Leaving reach is what re-arms the attack: 1.0 attacks once over two frames, 2.01 is just outside
// and clears isAttack, and 1.5 then brings the second attack.
TEST_F(CharacterFightTest, OutOfReachItChasesAndArrivingAgainStartsANewAttack) {
    Place(6.0f);
    fight->Chase(target);
    Steps(3);
    EXPECT_EQ(fighter->moves, 3);
    EXPECT_TRUE(fighter->attacks.empty());
    Place(1.0f);
    Steps(2);
    EXPECT_EQ(fighter->attacks.size(), 1u);
    Place(2.01f);
    Steps(1);
    EXPECT_FALSE(fight->isAttack);
    Place(1.5f);
    Steps(1);
    EXPECT_EQ(fighter->attacks.size(), 2u);
}

// No target is set and OnUpdate is never called, so the attacks counted here come from animation
// events alone. Both the state and the event must fit: a run state that completes, or an attack
// state that only reaches its attack point, adds nothing. After OnFightComplete even a fitting
// pair is ignored.
TEST_F(CharacterFightTest, OnlyTheAttackStatesFinishingStartTheNextAttack) {
    fight->OnFightStart();
    animation->OnAnimationEvent.Invoke(AnimationKeyHash::ATTACK_1_HASH, AnimationEvent::ATTACK_COMPLETE);
    animation->OnAnimationEvent.Invoke(AnimationKeyHash::ATTACK_SPECIAL_HASH, AnimationEvent::ATTACK_COMPLETE);
    EXPECT_EQ(fighter->attacks.size(), 2u);
    animation->OnAnimationEvent.Invoke(AnimationKeyHash::RUN_HASH, AnimationEvent::ATTACK_COMPLETE);
    animation->OnAnimationEvent.Invoke(AnimationKeyHash::ATTACK_2_HASH, AnimationEvent::ATTACK_POINT);
    EXPECT_EQ(fighter->attacks.size(), 2u);
    fight->OnFightComplete();
    animation->OnAnimationEvent.Invoke(AnimationKeyHash::ATTACK_2_HASH, AnimationEvent::ATTACK_COMPLETE);
    EXPECT_EQ(fighter->attacks.size(), 2u);
    EXPECT_EQ(fight->GetTarget(), nullptr);
}

// One frame of chasing gives one move. The count must still be 1 after three more frames, which
// shows that a null target ends the chase instead of leaving the old one in use.
TEST_F(CharacterFightTest, ChasingNothingStopsAtOnce) {
    Place(6.0f);
    fight->Chase(target);
    Steps(1);
    fight->Chase(nullptr);
    EXPECT_EQ(fight->GetTarget(), nullptr);
    EXPECT_FALSE(fight->isChase);
    Steps(3);
    EXPECT_EQ(fighter->moves, 1);
}

rt::GameObject* BuildWeapon(rt::Transform* parent) {
    rt::GameObject* weapon = rt::GameObject::Create("Weapon", parent);
    weapon->AddComponent<PoolElement>();
    return weapon;
}
// Both weapons of a test are spawned from this one prefab object, which lets the last test expect
// the returned clones again.
const rt::Prefab kWeapon("Weapon", BuildWeapon);

class CharacterWeaponTest : public ::testing::Test {
protected:
    CharacterWeaponTest() {
        pool = rt::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        pool->poolAsset = &table;
        rt::GameObject* character = rt::GameObject::Create("Character");
        weapons = character->AddComponent<CharacterWeapon>();
        weapons->cachedLeftWeaponTransform = &rt::GameObject::Create("Left", &character->transform())->transform();
        weapons->cachedRightWeaponTransform = &rt::GameObject::Create("Right", &character->transform())->transform();
        weapons->cachedMouthWeaponTransform = &rt::GameObject::Create("Mouth", &character->transform())->transform();
    }

    // The position and the scale of 3 are deliberately unlike the grip pose, so ExpectGripPose
    // fails if AddWeapon leaves either of them as spawned.
    rt::Transform* Spawn() {
        rt::Transform* weapon = pool->SpawnObject(&kWeapon, {5.0f, 1.0f, 2.0f}, glm::quat(1, 0, 0, 0));
        weapon->SetLocalScale(glm::vec3(3.0f));
        return weapon;
    }
    static void ExpectGripPose(const rt::Transform& weapon) {
        EXPECT_EQ(weapon.localPosition(), glm::vec3(0.0f));
        // The rotation, not its Euler angles: -90 may read back as 270.
        const glm::quat grip = rt::rotation::FromEuler({-90.0f, 0.0f, 0.0f});
        // A quaternion and its negative are the same rotation, hence the absolute value. Turning
        // -90 degrees about x gives (0.707, -0.707, 0, 0) and 270 gives (-0.707, 0.707, 0, 0):
        // their dot product is -1, yet the pose is equal.
        EXPECT_GT(std::abs(glm::dot(weapon.localRotation(), grip)), 1.0f - 1e-6f);
        EXPECT_EQ(weapon.localScale(), glm::vec3(1.0f));
    }

    rt::App app;
    PoolAsset table;
    PoolManager* pool = nullptr;
    CharacterWeapon* weapons = nullptr;
};

TEST_F(CharacterWeaponTest, AWeaponHangsOnItsMountInTheGripPose) {
    rt::Transform* left = Spawn();
    weapons->AddWeapon(CharacterWeaponPosition::Left, left);
    EXPECT_EQ(left->parent(), weapons->cachedLeftWeaponTransform.get());
    EXPECT_EQ(weapons->LeftWeapon(), left);
    ExpectGripPose(*left);

    rt::Transform* loose = Spawn();
    rt::Transform* before = loose->parent();
    // None still resets the pose but leaves the parent alone and fills no slot.
    weapons->AddWeapon(CharacterWeaponPosition::None, loose);
    EXPECT_EQ(loose->parent(), before);
    ExpectGripPose(*loose);
    EXPECT_EQ(weapons->RightWeapon(), nullptr);
    EXPECT_EQ(weapons->MouthWeapon(), nullptr);
}

TEST_F(CharacterWeaponTest, RemovingHandsWeaponsBackToThePool) {
    rt::Transform* right = Spawn();
    rt::Transform* mouth = Spawn();
    weapons->AddWeapon(CharacterWeaponPosition::Right, right);
    weapons->AddWeapon(CharacterWeaponPosition::Mouth, mouth);
    // Removing at None must not touch a mounted weapon; the right one goes only when its own
    // position is named.
    weapons->RemoveWeapon(CharacterWeaponPosition::None);
    EXPECT_TRUE(right->gameObject().activeSelf());
    weapons->RemoveWeapon(CharacterWeaponPosition::Right);
    EXPECT_FALSE(right->gameObject().activeSelf());
    weapons->RemoveAllWeapons();
    EXPECT_FALSE(mouth->gameObject().activeSelf());
    // The pool hands the same clones out again.
    rt::Transform* first = Spawn();
    rt::Transform* second = Spawn();
    // Either order is accepted, since the test relies on the clones being reused and not on which
    // comes out first.
    EXPECT_TRUE((first == right && second == mouth) || (first == mouth && second == right));
}

}  // namespace
