/*
 * Drives a boss made from its template in a bare rt::App, with no level or duel around it.
 * SetModel points the animator, ragdoll, root and collision members at one of two models, and the
 * other calls work on whichever is current. Attacks and idles go to the animator, while Force
 * hands the body over to the ragdoll after a delay and Reset gives it back. Effects that take time
 * are reached by stepping the app, at 60 frames a second.
 */
#include "game/fight/Boss.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/Tags.h"
#include "game/character/BodyRig.h"
#include "game/prefabs/BossClips.h"
#include "game/prefabs/BossTemplate.h"
#include "game/runner/AnimationKeyHash.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace {

constexpr int Hash(const char* name) { return rt::Animator::StringToHash(name); }

// The app is a member and so exists before the constructor body instantiates the boss. One frame
// is run before each test.
class BossTest : public ::testing::Test {
protected:
    BossTest() {
        boss = BossTemplate::Template().Instantiate({0.0f, 1.5f, 0.0f}, glm::quat(1, 0, 0, 0))->GetComponent<Boss>();
        app.Step();
    }
    // The time scale is static and outlives the app, so a test that stops time would otherwise
    // freeze the next one.
    ~BossTest() override { rt::Time::SetTimeScale(1.0f); }

    // Looked up on each call, because SetModel swaps the holder and a kept pointer would still
    // refer to the other model.
    rt::Animator* animator() const { return boss->animatorHolder->cachedAnimator.get(); }
    std::vector<rt::Rigidbody*> Bodies() const {
        std::vector<rt::Rigidbody*> bodies;
        for (const auto& body : boss->ragdoll->cachedRigidbodyArray) bodies.push_back(body.get());
        return bodies;
    }

    rt::App app;
    Boss* boss = nullptr;
};

TEST_F(BossTest, TheTemplateCarriesTwoModelsEachWithItsStatesAndAJointedRagdoll) {
    for (int index : {0, 1}) {
        boss->SetModel(index);
        ASSERT_TRUE(boss->animatorHolder && boss->ragdoll && boss->root_TF && boss->bossCollisionTF);
        for (const std::string& key : boss->attackKeys) EXPECT_TRUE(animator()->HasState(Hash(key.c_str()))) << key;
        for (const char* state : {"Attack_Special", "Idle_Fight", "Celebrate", "Idle"})
            EXPECT_TRUE(animator()->HasState(Hash(state))) << state;
        // Eleven bodies and ten joints fit one connected tree, in which each body but the root
        // hangs on another by one joint.
        EXPECT_EQ(boss->ragdoll->cachedRigidbodyArray.size(), 11u);
        EXPECT_EQ(boss->ragdoll->cachedCharacterJointArray.size(), 10u);
        EXPECT_EQ(boss->ragdoll->cachedColliderArray.size(), 15u);
        for (const auto& joint : boss->ragdoll->cachedCharacterJointArray) EXPECT_NE(joint->connectedBody(), nullptr);
    }
    EXPECT_GE(boss->bossVisualDatasList.size(), 3u);
    EXPECT_EQ(boss->attackKeys.size(), 3u);
}

TEST_F(BossTest, SetModelPicksTheNormalModelForZeroAndTheHardOneOtherwise) {
    // The index is not a list position: 5 is accepted and gives the same model as 1.
    for (int index : {1, 5}) {
        boss->SetModel(index);
        EXPECT_FALSE(boss->model1->activeSelf());
        EXPECT_TRUE(boss->model2->activeSelf());
        EXPECT_EQ(boss->currentModel, boss->model2);
        EXPECT_EQ(boss->animatorHolder, boss->animatorHolder2);
        EXPECT_EQ(boss->ragdoll, boss->ragdoll2);
        EXPECT_EQ(boss->root_TF, boss->root_TF2);
        EXPECT_EQ(boss->bossCollisionTF, boss->bossCollisionTF2);
    }
    // The way back is checked as well, since the hard model is active at this point and has to be
    // switched off.
    boss->SetModel(0);
    EXPECT_TRUE(boss->model1->activeSelf());
    EXPECT_FALSE(boss->model2->activeSelf());
    EXPECT_EQ(boss->animatorHolder, boss->animatorHolder1);
}

TEST_F(BossTest, AttacksPlayInTurnAndStartFromTheFirstAfterReset) {
    const std::vector<std::string>& keys = boss->attackKeys;
    // Five attacks over three keys play 0, 1, 2, 0, 1, so the wrap-around is covered.
    for (int i = 0; i < 5; ++i) {
        boss->Attack();
        app.Step();
        const int expected = Hash(keys[static_cast<std::size_t>(i) % keys.size()].c_str());
        EXPECT_EQ(boss->currentKeyHash, expected);
        EXPECT_EQ(animator()->GetCurrentStateHash(), expected);
    }
    boss->Reset();
    // Attack advances the index before it plays, so -1 makes the next one attack 0; after the five
    // above it would otherwise have been attack 2.
    EXPECT_EQ(boss->attackIndex, -1);
    boss->Attack();
    EXPECT_EQ(boss->currentKeyHash, Hash(keys[0].c_str()));
}

TEST_F(BossTest, StatesAreNotRestartedWhenAlreadyPlaying) {
    boss->Idle_Fight();
    app.Steps(5);
    boss->StopAttack();
    // StopAttack leaves the current state alone at first; the change to idle comes within the 30
    // frames, half a second, that follow.
    EXPECT_EQ(boss->currentKeyHash, AnimationKeyHash::IDLE_FIGHT_HASH);
    app.Steps(30);
    EXPECT_EQ(animator()->GetCurrentStateHash(), AnimationKeyHash::IDLE_HASH);
    // A restart would throw the normalized time back to the start, so a larger value one frame
    // later shows that the state carried on.
    const float before = animator()->GetCurrentNormalizedTime();
    boss->Idle();  // already "Idle": it carries on
    app.Step();
    EXPECT_GT(animator()->GetCurrentNormalizedTime(), before);
    EXPECT_EQ(boss->currentKeyHash, AnimationKeyHash::IDLE_HASH);
}

TEST_F(BossTest, ASingleSkinIsAlwaysTheOnePicked) {
    const BossVisualData only{{0.1f, 0.2f, 0.3f, 1.0f}, rt::kWhiteTexture};
    boss->bossVisualDatasList = {only};
    // From the second draw on, the only skin is also the current one, so a draw that insisted on a
    // change would find nothing.
    for (int i = 0; i < 20; ++i) {
        boss->RandomSkin();
        EXPECT_EQ(boss->bossVisualData.mainColor, only.mainColor);
    }
}

TEST_F(BossTest, EveryBonusContactIsALandingOtherContactsAreNot) {
    int landings = 0;
    rt::Transform* landedOn = nullptr;
    // The callback refers to locals of this test, so it may run only while the test body does.
    boss->bossCollision->OnGrounded = [&](rt::Transform* tf) {
        ++landings;
        landedOn = tf;
    };
    rt::GameObject* cube = rt::GameObject::Create("Cube");
    cube->SetTag(std::string(Tags::Bonus));
    auto* cubeCollider = cube->AddComponent<rt::BoxCollider>();
    rt::GameObject* wall = rt::GameObject::Create("Wall");
    auto* wallCollider = wall->AddComponent<rt::BoxCollider>();

    // Contacts are sent straight to the trigger through the lifecycle, so no physics step or
    // placement of the boxes is needed.
    auto& lifecycle = rt::Runtime::Get().lifecycle();
    rt::GameObject& landing = boss->bossCollision->gameObject();
    // The wall goes first, while isOnGrounded is still false, so that a contact without the Bonus
    // tag can be seen to leave it so.
    lifecycle.SendTriggerEntered(landing, *wallCollider);
    EXPECT_EQ(landings, 0);
    EXPECT_FALSE(boss->bossCollision->isOnGrounded);
    lifecycle.SendTriggerEntered(landing, *cubeCollider);
    // The same cube again: the flag set by the first contact does not suppress the second call.
    lifecycle.SendTriggerEntered(landing, *cubeCollider);
    EXPECT_EQ(landings, 2);
    EXPECT_EQ(landedOn, &cube->transform());
    EXPECT_TRUE(boss->bossCollision->isOnGrounded);

    // Disable switches the landing trigger off; Reset has to turn it on and clear the flag, or the
    // boss would start again as already landed.
    boss->Disable();
    EXPECT_FALSE(boss->bossCollision->coll->enabled());
    boss->Reset();
    EXPECT_TRUE(boss->bossCollision->coll->enabled());
    EXPECT_FALSE(boss->bossCollision->isOnGrounded);
}

TEST_F(BossTest, TheRagdollFliesWithTheForceAFifthOfARealSecondLaterEvenWithTimeStopped) {
    const glm::vec3 force{0.0f, 25.0f, 50.0f};
    for (rt::Rigidbody* body : Bodies()) {
        EXPECT_TRUE(body->isKinematic());
        EXPECT_FALSE(body->detectCollisions());
    }
    // With game time stopped, a delay counted in game time would never end.
    rt::Time::SetTimeScale(0.0f);
    boss->Force(force);
    EXPECT_FALSE(boss->fakeShadow->activeSelf());
    app.Steps(11);  // 0.183 s
    EXPECT_TRUE(Bodies().front()->isKinematic());
    // Thirteen frames in all are 13 / 60 = 0.217 s.
    app.Steps(2);  // past 0.2 s of real time; game time has not moved
    for (rt::Rigidbody* body : Bodies()) {
        EXPECT_FALSE(body->isKinematic());
        EXPECT_TRUE(body->useGravity());
        EXPECT_TRUE(body->detectCollisions());
        // The force is taken as a velocity, the same for each body. The exact comparison holds
        // because no game time passes in which gravity could change it.
        EXPECT_EQ(body->velocity(), force);
    }
    EXPECT_FALSE(animator()->enabled());
}

TEST_F(BossTest, TheThrownBodyHoldsTogetherOnItsJointsAndTheLandingTriggerRidesAlong) {
    rt::Transform* pelvis = boss->root_TF.get();
    rt::Transform* chest = pelvis->Find("Chest");
    ASSERT_NE(chest, nullptr);
    // Measured in the animated pose, before the throw, as the distance the joints have to keep.
    const float rest = glm::distance(pelvis->position(), chest->position());
    boss->Force({0.0f, 10.0f, 10.0f});
    // 60 frames are 1 s; the first 0.2 s pass before the throw, which leaves about 0.8 s at 10
    // units a second, some 8 units forward and well over the 5 asked for.
    app.Steps(60);
    EXPECT_GT(pelvis->position().z, 5.0f);  // thrown forward
    EXPECT_NEAR(glm::distance(pelvis->position(), chest->position()), rest, 0.25f * rest);
    // The trigger has to follow the pelvis, or landings would be looked for where the boss stood
    // before the throw.
    EXPECT_LT(glm::distance(boss->bossCollision->transform().position(), pelvis->position()), 1.0f);

    boss->Reset();  // back under the animator
    for (rt::Rigidbody* body : Bodies()) EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(animator()->enabled());
    EXPECT_TRUE(boss->fakeShadow->activeSelf());
}

}  // namespace
