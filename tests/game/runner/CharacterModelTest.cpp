/*
 * Checks a crowd member's body: how it takes animation requests and passes on clip events, how it
 * changes outfit and size, and whether each outfit and hat is a model of its own that agrees with
 * the accessory table. The fixture holds the app in which Member creates its objects, and time
 * moves on only when a test steps that app. Requests go to the CharacterAnimator that Body
 * returns, which belongs to the outfit worn at that moment.
 */
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/AccessoryAsset.h"
#include "game/data/DataAsset.h"
#include "game/character/BodyRig.h"
#include "game/character/HatPrefabs.h"
#include "game/prefabs/OutfitPrefabs.h"
#include "game/runner/AnimationEvent.h"
#include "game/runner/AnimationKeyHash.h"
#include "game/runner/CharacterAnimation.h"
#include "game/runner/CharacterAnimator.h"
#include "game/runner/PlayerEntity.h"
#include "game/prefabs/CrowdMemberPrefab.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct CharacterModelTest : ::testing::Test {
    // One app for each test, constructed before the test body can create any object.
    rt::App app;

    // A crowd member straight from its template, not pooled.
    PlayerEntity* Member() {
        rt::GameObject* object = CrowdMemberPrefab::Template().Instantiate();
        return object->GetComponent<PlayerEntity>();
    }
    // Ask again after a change of outfit: a pointer kept from before may belong to a body that is
    // being destroyed.
    static CharacterAnimator* Body(PlayerEntity* member) {
        return member->characterAnimation->currentAnimator.get();
    }
};

// Everything a built hierarchy draws, as (mesh, colour) pairs: two models
// look alike only if these agree.
std::multiset<std::pair<rt::MeshId, std::string>> Look(const rt::GameObject& root) {
    // A multiset keeps repeated parts, so two equal boxes differ from one. Positions, sizes and
    // alpha are not compared.
    std::multiset<std::pair<rt::MeshId, std::string>> look;
    for (rt::MeshRenderer* r : root.GetComponentsInChildren<rt::MeshRenderer>(true)) {
        const glm::vec4 c = r->color();
        // The colour is stored as text because glm vectors have no ordering for the set to sort
        // by.
        look.insert({r->mesh(), std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b)});
    }
    return look;
}

}  // namespace

TEST_F(CharacterModelTest, StateRequestsFollowTheCurrentHashRule) {
    PlayerEntity* member = Member();
    CharacterAnimator* body = Body(member);
    rt::Animator* animator = body->CachedAnimator();

    // The arguments are the state, its speed, whether to force a restart, and a delay in seconds.
    body->PlayAnimation(AnimationKeyHash::RUN_HASH, 1.0f, false, 0.0f);
    // Moves well into the run, so that a restart would show as a smaller time.
    app.Steps(20);
    const float intoRun = animator->GetCurrentNormalizedTime();
    body->PlayAnimation(AnimationKeyHash::RUN_HASH, 3.0f, false, 0.0f);  // same state, not forced: nothing
    // The speed stays at 1 and not 3, so the whole request was dropped, not just the restart.
    EXPECT_FLOAT_EQ(body->curSpeed, 1.0f);
    app.Step();
    EXPECT_GT(animator->GetCurrentNormalizedTime(), intoRun);

    body->PlayAnimation(AnimationKeyHash::RUN_HASH, 2.0f, true, 0.0f);  // forced: restarts with a new fade
    EXPECT_FLOAT_EQ(body->curSpeed, 2.0f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_LT(animator->GetCurrentNormalizedTime(), intoRun);
}

TEST_F(CharacterModelTest, ADelayedRequestLandsAfterALaterImmediateOne) {
    PlayerEntity* member = Member();
    CharacterAnimator* body = Body(member);
    // At 60 steps a second the 0.2 s delay is 12 steps. The slide shows after the first step, and
    // after 16 in all the jump has taken over: an immediate request does not cancel one that is
    // waiting.
    body->PlayAnimation(AnimationKeyHash::JUMP_HASH, 1.0f, false, 0.2f);
    body->PlayAnimation(AnimationKeyHash::SLIDE_HASH, 1.0f, false, 0.0f);
    app.Step();
    EXPECT_EQ(body->CachedAnimator()->GetCurrentStateHash(), AnimationKeyHash::SLIDE_HASH);
    app.Steps(15);
    EXPECT_EQ(body->CachedAnimator()->GetCurrentStateHash(), AnimationKeyHash::JUMP_HASH);
}

TEST_F(CharacterModelTest, ClipEventsCarryTheLastRequestedStateAndReachTheCharacter) {
    PlayerEntity* member = Member();
    std::vector<std::pair<int, std::string>> heard;
    member->characterAnimation->OnAnimationEvent.AddListener(
        [&](int hash, std::string_view name) { heard.emplace_back(hash, std::string(name)); });
    CharacterAnimator* body = Body(member);
    body->PlayAnimation(AnimationKeyHash::ATTACK_1_HASH, 1.0f, true, 0.0f);
    // The request is recorded at once although the attack still plays. The event below therefore
    // carries the idle hash, not the attack's.
    body->PlayAnimation(AnimationKeyHash::IDLE_HASH, 1.0f, false, 0.2f);  // requested, not yet playing
    // Raised by hand instead of by a playing clip, and with no step in between, so exactly one
    // event is heard.
    body->AnimationEvent(AnimationEvent::STEP_LEFT);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_pair(AnimationKeyHash::IDLE_HASH, std::string("StepLeft")));
}

TEST_F(CharacterModelTest, SetChangesWearTheMatchingBodyOrTheFirst) {
    PlayerEntity* member = Member();
    CharacterAnimation* animation = member->characterAnimation.get();
    // Kept to see what becomes of the old body. It can still be read after the change because no
    // step has run to remove it.
    const rt::GameObject* plain = &Body(member)->gameObject();

    member->ChangeAnimatorSet(AccessoryType::SET_3);
    EXPECT_EQ(animation->currentSet, AccessoryType::SET_3);
    EXPECT_EQ(Body(member)->gameObject().name(), "Outfit_SET_3");
    EXPECT_TRUE(plain->destroying());

    // A list without the asked set falls back to its first entry.
    animation->animatorSetList = {{AccessoryType::SET_5, OutfitPrefabs::Get(AccessoryType::SET_5)},
                                  {AccessoryType::SET_7, OutfitPrefabs::Get(AccessoryType::SET_7)}};
    member->ChangeAnimatorSet(AccessoryType::SET_12);
    // The asked set is remembered even though the body worn is that of SET_5.
    EXPECT_EQ(animation->currentSet, AccessoryType::SET_12);
    EXPECT_EQ(Body(member)->gameObject().name(), "Outfit_SET_5");
}

TEST_F(CharacterModelTest, WearingTheSameBodyAgainStartsItAfresh) {
    PlayerEntity* member = Member();
    app.Step();
    CharacterAnimator* body = Body(member);
    body->PlayAnimation(AnimationKeyHash::RUN_HASH, 1.0f, false, 0.0f);
    body->SetGloves(true);
    body->bodyRig->SetSkinColor({1, 0, 0, 1});
    // SET_0 is what a new member already wears, so the same object stays on and has its state,
    // gloves and skin put back.
    member->ChangeAnimatorSet(AccessoryType::SET_0);
    EXPECT_EQ(Body(member), body);
    EXPECT_EQ(body->CachedAnimator()->GetCurrentStateHash(), AnimationKeyHash::IDLE_HASH);
    EXPECT_FALSE(body->gloveLeft->activeSelf());
    EXPECT_EQ(body->body_SMR->color(), BodyRig::kDefaultSkin);
}

TEST_F(CharacterModelTest, SizeAtOnceOrOverTime) {
    PlayerEntity* member = Member();
    // A duration of zero applies the size immediately, with no step needed.
    member->SetSize(0.7f, 0.0f);
    EXPECT_FLOAT_EQ(member->GetSize(), 0.7f);
    member->SetSize(1.3f, 1.0f);
    app.Steps(30);
    EXPECT_GT(member->GetSize(), 0.7f);
    EXPECT_LT(member->GetSize(), 1.3f);
    // Together 62 steps, two more than the one second asked for, so the size must have landed
    // exactly on its target.
    app.Steps(32);
    EXPECT_FLOAT_EQ(member->GetSize(), 1.3f);
}

TEST_F(CharacterModelTest, EveryOutfitSetAndHatIsItsOwnModel) {
    std::vector<std::multiset<std::pair<rt::MeshId, std::string>>> looks;
    for (int i = 0; i < OutfitPrefabs::kSetCount; ++i) {
        // Counts on the set values following one another in the enum without gaps.
        const auto set = static_cast<AccessoryType>(static_cast<int>(AccessoryType::SET_0) + i);
        rt::GameObject* body = OutfitPrefabs::Get(set)->Instantiate();
        auto* animator = body->GetComponent<CharacterAnimator>();
        ASSERT_NE(animator, nullptr) << i;
        EXPECT_TRUE(animator->cachedAnimator && animator->hatContainer && animator->body_SMR);
        EXPECT_TRUE(animator->CachedAnimator()->HasState(AnimationKeyHash::CELEBRATE_HASH));
        looks.push_back(Look(*body));
    }
    for (int hat = 1; hat <= 19; ++hat) {
        const rt::Prefab* prefab = HatPrefabs::Get(static_cast<AccessoryType>(hat));
        ASSERT_NE(prefab, nullptr);
        // Both ways of looking up a hat must give the same prefab: for type 7, the one named
        // "Hat_H7".
        EXPECT_EQ(prefab, HatPrefabs::Find("Hat_H" + std::to_string(hat)));
        looks.push_back(Look(*prefab->Instantiate()));
        EXPECT_FALSE(looks.back().empty()) << hat;
    }
    // Outfits and hats are compared in one list. Indexes below kSetCount are sets, and hat h sits
    // at kSetCount + h - 1.
    for (std::size_t a = 0; a < looks.size(); ++a)
        for (std::size_t b = a + 1; b < looks.size(); ++b) EXPECT_NE(looks[a], looks[b]) << a << " vs " << b;
    // HAT has no model of its own, and an outfit's name finds nothing among the hats.
    EXPECT_EQ(HatPrefabs::Get(AccessoryType::HAT), nullptr);
    EXPECT_EQ(HatPrefabs::Find("Outfit_SET_0"), nullptr);
}

TEST_F(CharacterModelTest, TheAccessoryTableNamesOnlyModelsWeBuild) {
    std::ifstream file(std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config" / "AccessoryAsset.json");
    // Parsing throws if the file is missing or malformed, as does at() for an absent key, and
    // either fails the test.
    const nlohmann::json table = nlohmann::json::parse(file);
    for (const auto& row : table.at("dataList")) {
        const auto type = static_cast<AccessoryType>(row.at("type").get<int>());
        const std::string model = row.at("model");
        if (AccessoryAsset::IsOutfit(type)) {
            // Fatal, because the next line reads the prefab's name through this pointer.
            ASSERT_NE(OutfitPrefabs::Get(type), nullptr) << model;
            EXPECT_EQ(OutfitPrefabs::Get(type)->name(), model);
        } else {
            // Two null results would also be equal here, so the line after it is needed to show
            // that the model exists.
            EXPECT_EQ(HatPrefabs::Find(model), HatPrefabs::Get(type)) << model;
            EXPECT_NE(HatPrefabs::Find(model), nullptr) << model;
        }
    }
}
