/*
 * Instantiates the body template inside an App and checks its build, its skin and its animation.
 * The structural tests read the rig directly; the animation tests start a state on the animator,
 * step the app and look at part transforms, the current state or the event names collected in
 * `heard`. Animation time passes only when the app is stepped, so each result follows from a fixed
 * number of frames.
 */
#include "engine/app/App.h"
#include "game/character/BodyRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rt::Animator;

namespace {

const char* const kStates[] = {"Idle", "Idle_Fight", "Run", "Jump", "Jump_Boss", "Slide",
                               "Spin", "Attack_1", "Attack_2", "Attack_Special", "Celebrate"};

// The members are initialised in the order they are declared and each needs the ones above it: the
// app must exist before the body is created, and the rig and animator are found through the body.
struct BodyRigTest : ::testing::Test {
    rt::App app;
    rt::GameObject* body = BodyRig::Template().Instantiate();
    BodyRig* rig = body->GetComponent<BodyRig>();
    Animator* animator = rig->animator();
    std::vector<std::string> heard;

    BodyRigTest() {
        // Event names arrive as string views, so they are copied into strings that stay valid
        // after the callback.
        animator->AddEventListener([this](std::string_view name) { heard.emplace_back(name); });
    }
};

TEST_F(BodyRigTest, HasEveryPartInAHumanHierarchyWithHatMountAndHiddenGloves) {
    for (std::size_t i = 0; i < kBodyPartCount; ++i) {
        SCOPED_TRACE(i);
        rt::Transform* part = rig->part(static_cast<BodyPart>(i));
        ASSERT_NE(part, nullptr);
        // The rig and the animator must number the parts alike: index i has to be the same
        // transform in both.
        EXPECT_EQ(animator->part(static_cast<int>(i)), part);
        EXPECT_TRUE(part->IsChildOf(&body->transform()));
    }
    // Two steps up, because a lower limb joint sits between the hand and the upper arm, and
    // likewise between the foot and the upper leg.
    EXPECT_EQ(rig->part(BodyPart::HandLeft)->parent()->parent(), rig->part(BodyPart::UpperArmLeft));
    EXPECT_EQ(rig->part(BodyPart::FootRight)->parent()->parent(), rig->part(BodyPart::UpperLegRight));
    EXPECT_EQ(rig->hatMount()->parent(), rig->part(BodyPart::Head));
    EXPECT_GT(rig->hatMount()->position().y, 1.6f);
    EXPECT_LT(rig->hatMount()->position().y, BodyRig::kHeight + 0.05f);
    // The figure's left is -x: it faces +z in a left-handed world.
    EXPECT_LT(rig->part(BodyPart::HandLeft)->position().x, 0.0f);

    ASSERT_TRUE(rig->gloveLeft() && rig->gloveRight());
    EXPECT_EQ(rig->gloveLeft()->transform().parent(), rig->part(BodyPart::HandLeft));
    EXPECT_FALSE(rig->gloveLeft()->activeSelf());
    rig->ShowGloves(true);
    EXPECT_TRUE(rig->gloveLeft()->activeInHierarchy() && rig->gloveRight()->activeInHierarchy());
}

TEST_F(BodyRigTest, StandsAboutOnePointEightTallOnItsFeet) {
    // Position plus half the scale gives the top of the head, and minus half gives the sole of the
    // foot. This takes the meshes to be one unit high and centred on their transforms.
    const rt::Transform& head = rig->skinRenderer(BodyPart::Head)->transform();
    EXPECT_NEAR(head.position().y + head.lossyScale().y * 0.5f, BodyRig::kHeight, 0.05f);
    const rt::Transform& foot = rig->skinRenderer(BodyPart::FootLeft)->transform();
    EXPECT_NEAR(foot.position().y - foot.lossyScale().y * 0.5f, 0.0f, 0.02f);
}

TEST_F(BodyRigTest, TheSkinGoesOnEveryBodyPartButNotOnTheGloves) {
    const glm::vec4 pink{1.0f, 0.4f, 0.7f, 1.0f};
    rig->SetSkinColor(pink);
    rig->SetSkinTexture(3);
    for (std::size_t i = 0; i < kBodyPartCount; ++i) {
        const rt::MeshRenderer* skin = rig->skinRenderer(static_cast<BodyPart>(i));
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->color(), pink);
        EXPECT_EQ(skin->texture(), 3u);
    }
    EXPECT_EQ(rig->bodyRenderer(), rig->skinRenderer(BodyPart::Chest));
    // The gloves are still hidden here, so the search has to reach inactive objects; with an empty
    // result the loop would pass without checking anything.
    for (const rt::MeshRenderer* glove : rig->gloveLeft()->GetComponentsInChildren<rt::MeshRenderer>(true))
        EXPECT_NE(glove->color(), pink);
}

TEST_F(BodyRigTest, HasTheElevenStatesStartingInIdle) {
    for (const char* state : kStates) EXPECT_TRUE(animator->HasState(Animator::StringToHash(state))) << state;
    app.Step();
    EXPECT_EQ(animator->GetCurrentStateHash(), Animator::StringToHash("Idle"));
}

TEST_F(BodyRigTest, EveryStateMovesTheBodyAndKeepsItAboveTheGround) {
    for (const char* state : kStates) {
        SCOPED_TRACE(state);
        const int hash = Animator::StringToHash(state);
        animator->Play(hash, true);
        // Twenty equal steps cover the clip once whatever its length: a 0.6 s clip advances 0.03 s
        // at a time.
        const float frame = animator->GetStateLength(hash) / 20.0f;
        float moved = 0.0f;
        for (int i = 0; i < 20; ++i) {
            app.Step(frame);
            for (std::size_t p = 0; p < kBodyPartCount; ++p) {
                const rt::Transform* part = rig->part(static_cast<BodyPart>(p));
                EXPECT_GT(part->position().y, -0.02f) << part->gameObject().name();
                // glm takes w first, so this quaternion is the identity. `moved` keeps the widest
                // turn away from it by any part in any step, which shows that the state poses the
                // body at all.
                moved = std::max(moved, rt::rotation::Angle(part->localRotation(), glm::quat(1, 0, 0, 0)));
            }
        }
        EXPECT_GT(moved, 10.0f);
    }
}

TEST_F(BodyRigTest, AttacksLandBeforeTheyComplete) {
    struct Case {
        const char* state;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"Attack_1", {"AttackPoint", "AttackComplete"}},
        {"Attack_2", {"AttackPoint", "AttackComplete"}},
        {"Attack_Special", {"AttackSlowMo", "AttackPoint", "AttackPointSpecial", "AttackComplete"}},
    };
    // All the cases run on one animator, so `heard` is emptied first. The 90 frames are 1.5 s, and
    // the exact comparison demands that each event comes once and in this order, with no repeat
    // after the attack has completed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        heard.clear();
        animator->CrossFade(Animator::StringToHash(c.state), 0.1f, true);
        app.Steps(90);
        EXPECT_EQ(heard, c.events);
    }
}

TEST_F(BodyRigTest, RunStepsLeftAndRightInTurn) {
    animator->Play(Animator::StringToHash("Run"));
    app.Steps(72);  // 1.2 s: two strides
    EXPECT_EQ(heard, (std::vector<std::string>{"StepLeft", "StepRight", "StepLeft", "StepRight"}));
}

TEST_F(BodyRigTest, TheIdleTriggerBringsTheBodyBackToIdle) {
    animator->Play(Animator::StringToHash("Celebrate"));
    // One step in Celebrate first, so that the trigger has a state other than Idle to leave.
    app.Step();
    animator->SetTrigger(Animator::StringToHash("Idle"));
    app.Step();
    EXPECT_EQ(animator->GetCurrentStateHash(), Animator::StringToHash("Idle"));
}

}  // namespace
