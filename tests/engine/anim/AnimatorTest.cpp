#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "tests/support/Frames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace rt;

namespace {

constexpr int kIdle = Animator::StringToHash("Idle");
constexpr int kRun = Animator::StringToHash("Run");
constexpr int kAttack = Animator::StringToHash("Attack");

// A clip that slides the one part of the test rig to x = `x`, or along x
// with the clip's time when `x` is negative.
std::shared_ptr<AnimationClip> SlideClip(const char* name, float x) {
    // A negative x selects the moving clip: at t = 0.25 the limb stands at 0.25, while
    // SlideClip(name, 1.0f) holds it at 1 for the whole clip.
    return std::make_shared<AnimationClip>(name, [x](float t, Pose& pose) { pose[0].position.x = x < 0 ? t : x; });
}

struct AnimatorTest : ::testing::Test {
    test::Frames frames;
    GameObject* figure = GameObject::Create("figure");
    GameObject* limb = GameObject::Create("limb", &figure->transform());
    Animator* animator = figure->AddComponent<Animator>();
    std::shared_ptr<AnimationClip> run = SlideClip("Run", 1.0f);
    std::shared_ptr<AnimationClip> attack = SlideClip("Attack", -1.0f);
    std::vector<std::string> heard;

    AnimatorTest() {
        // The rest position is set before AddPart. Its y = 1 is kept while Run moves x, so the
        // posed limb is expected at (1, 1, 0).
        limb->transform().SetLocalPosition({0, 1, 0});
        animator->AddPart(limb->transform());
        // Idle has to be added first, since the animator starts in the first state added.
        animator->AddState("Idle", SlideClip("Idle", 0.0f), 1.0f, true);
        animator->AddState("Run", run, 0.5f, true);
        animator->AddState("Attack", attack, 0.5f, false);
        animator->AddEventListener([this](std::string_view name) { heard.emplace_back(name); });
    }
    float limbX() const { return limb->transform().localPosition().x; }
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndPosesPartsOnTopOfTheirRest) {
    frames.Step();
    EXPECT_EQ(animator->GetCurrentStateHash(), kIdle);
    animator->Play(kRun);
    frames.Step();
    EXPECT_EQ(limb->transform().localPosition(), glm::vec3(1, 1, 0));
    EXPECT_FALSE(animator->Play(Animator::StringToHash("Fly")));
    EXPECT_EQ(animator->GetCurrentStateHash(), kRun);
}

TEST_F(AnimatorTest, RequestingTheCurrentStateChangesNothingUnlessForced) {
    animator->Play(kRun);
    frames.Steps(6);
    const float played = animator->GetCurrentNormalizedTime();
    ASSERT_GT(played, 0.1f);

    animator->CrossFade(kRun, 0.1f);
    animator->Play(kRun);
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), played);
    EXPECT_FALSE(animator->IsInTransition());

    animator->CrossFade(kRun, 0.1f, true);
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.0f);
    EXPECT_TRUE(animator->IsInTransition());

    // Asked again while fading into it: the fade goes on untouched.
    frames.Step(0.01f);
    const float fading = animator->GetCurrentNormalizedTime();
    animator->CrossFade(kRun, 0.1f);
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), fading);
    EXPECT_TRUE(animator->IsInTransition());
}

TEST_F(AnimatorTest, CrossFadeLastsItsFractionOfTheTargetStateLength) {
    struct Case {
        float speed;
        float fadeSeconds;  // 0.2 of Run's 0.5 s, faster at a higher speed
    };
    for (const Case& c : {Case{1.0f, 0.1f}, Case{2.0f, 0.05f}}) {
        SCOPED_TRACE(c.speed);
        animator->Play(kIdle, true);
        animator->SetSpeed(c.speed);
        frames.Step();
        animator->CrossFade(kRun, 0.2f);
        frames.Step(c.fadeSeconds * 0.5f);
        EXPECT_TRUE(animator->IsInTransition());
        EXPECT_NEAR(limbX(), 0.5f, 1e-4f);
        frames.Step(c.fadeSeconds * 0.5f + 1e-4f);
        EXPECT_FALSE(animator->IsInTransition());
        EXPECT_FLOAT_EQ(limbX(), 1.0f);
    }
}

TEST_F(AnimatorTest, AFadeInterruptedByAnotherFadesOnFromWhatIsShown) {
    animator->Play(kIdle);
    frames.Step();
    animator->CrossFade(kRun, 0.2f);
    frames.Step(0.05f);  // halfway: x = 0.5
    animator->CrossFade(kAttack, 1.0f);
    frames.Step(0.25f);  // halfway into Attack (x = 0.5 there too) and its fade
    EXPECT_NEAR(limbX(), 0.5f, 1e-4f);
    EXPECT_EQ(animator->GetCurrentStateHash(), kAttack);
}

TEST_F(AnimatorTest, LoopEventsArriveOncePerPassAtAnySpeedAndFrameLength) {
    run->AddEvent("End", 1.0f).AddEvent("StepRight", 0.75f).AddEvent("Start", 0.0f).AddEvent("StepLeft", 0.25f);
    const std::vector<std::string> twoPassesAndABit = {"Start", "StepLeft", "StepRight", "End",  "Start",
                                                       "StepLeft", "StepRight", "End", "Start"};
    struct Case {
        const char* name;
        float speed;
        int frames;
        float frameSeconds;
    };
    // 2.1 passes of the 0.5 s run each time.
    for (const Case& c : {Case{"speed 1", 1.0f, 63, 1.0f / 60.0f}, Case{"speed 2", 2.0f, 63, 1.0f / 120.0f},
                          Case{"speed 2, 30 fps", 2.0f, 16, 1.0f / 30.0f + 0.0001f},
                          Case{"one long frame", 1.0f, 1, 1.05f}}) {
        SCOPED_TRACE(c.name);
        heard.clear();
        animator->SetSpeed(c.speed);
        animator->Play(kRun, true);
        for (int i = 0; i < c.frames; ++i) frames.Step(c.frameSeconds);
        EXPECT_EQ(heard, twoPassesAndABit);
    }
}

TEST_F(AnimatorTest, ASpeedChangeTakesHoldInTheMiddleOfAStateAndOfAFade) {
    animator->Play(kRun);
    animator->Update(0.1f);  // a fifth of the 0.5 s run
    animator->SetSpeed(2.0f);
    animator->Update(0.1f);
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.2f + 0.4f, 1e-5f);

    // The state faded out of keeps pace too: the attack slides the limb
    // with its own clock, seen through a fade back from it that is half done.
    animator->Play(kAttack, true);
    animator->SetSpeed(1.0f);
    animator->Update(0.1f);  // attack at 0.2
    animator->CrossFade(kRun, 1.0f);
    animator->SetSpeed(0.5f);
    animator->Update(0.5f);  // run at 0.5 of its pass: the fade's middle; attack at 0.7
    EXPECT_NEAR(limbX(), 0.5f * 0.7f + 0.5f * 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, OneShotEventsArriveOnceAndRestartOnlyWhenForced) {
    attack->AddEvent("AttackComplete", 1.0f).AddEvent("AttackPoint", 0.5f);
    animator->Play(kAttack);
    frames.Steps(120);
    EXPECT_EQ(heard, (std::vector<std::string>{"AttackPoint", "AttackComplete"}));
    EXPECT_FLOAT_EQ(limbX(), 1.0f);  // holds its last pose

    animator->CrossFade(kAttack, 0.1f, true);
    frames.Step(0.3f);
    EXPECT_EQ(heard, (std::vector<std::string>{"AttackPoint", "AttackComplete", "AttackPoint"}));
}

TEST_F(AnimatorTest, AListenerThatChangesStateDropsTheOldStateEvents) {
    attack->AddEvent("AttackComplete", 1.0f).AddEvent("AttackPoint", 0.5f);
    animator->AddEventListener([this](std::string_view name) {
        if (name == "AttackPoint") animator->CrossFade(kIdle, 0.1f);
    });
    animator->Play(kAttack);
    frames.Step(2.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"AttackPoint"}));
    EXPECT_EQ(animator->GetCurrentStateHash(), kIdle);
}

TEST_F(AnimatorTest, ATriggerTakesTheAnimatorToItsStateAtTheNextUpdate) {
    animator->AddTrigger("Idle", kIdle);
    animator->Play(kRun);
    frames.Step();

    animator->SetTrigger(kIdle);
    animator->ResetTrigger(kIdle);
    frames.Step();
    EXPECT_EQ(animator->GetCurrentStateHash(), kRun);

    // Set while switched off (a ragdoll), consumed once it is back on.
    animator->SetEnabled(false);
    animator->SetTrigger(kIdle);
    frames.Step();
    EXPECT_EQ(animator->GetCurrentStateHash(), kRun);
    animator->SetEnabled(true);
    frames.Step();
    EXPECT_EQ(animator->GetCurrentStateHash(), kIdle);
    EXPECT_FLOAT_EQ(limbX(), 0.0f);
}

TEST_F(AnimatorTest, GameTimeFollowsTheTimeScaleAndUnscaledModeDoesNot) {
    Time::SetTimeScale(0.25f);
    animator->Play(kRun);
    frames.Step(0.2f);
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.1f, 1e-5f);

    animator->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    animator->Play(kRun, true);
    frames.Step(0.2f);
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.4f, 1e-5f);
}

// Members of a crowd at about the same moment of a baked clip show one and
// the same sample; a member fading between states blends a pose of its own.
TEST(AnimatorSharedPoses, FiguresNearTheSameMomentShowOneSampleAndAFadeBlendsItsOwn) {
    test::Frames frames;  // the runtime the figures live in
    auto sweep = std::make_shared<AnimationClip>("Sweep", [](float t, Pose& pose) { pose[0].position.x = t; });
    sweep->Bake(1, 10, {1.0f, 1e-4f});
    auto still = std::make_shared<AnimationClip>("Still", [](float, Pose& pose) { pose[0].position.x = 5.0f; });
    struct Figure {
        Animator* animator;
        Transform* limb;
    };
    auto make = [&](bool shared) {
        GameObject* figure = GameObject::Create("figure");
        Transform& limb = GameObject::Create("limb", &figure->transform())->transform();
        Animator* animator = figure->AddComponent<Animator>();
        animator->AddPart(limb);
        animator->AddState("Sweep", sweep, 1.0f, true);
        animator->AddState("Still", still, 1.0f, true);
        animator->SetSharedPoses(shared);
        return Figure{animator, &limb};
    };
    const Figure a = make(true), b = make(true), exact = make(false);
    a.animator->Update(0.31f);
    b.animator->Update(0.33f);
    exact.animator->Update(0.33f);
    EXPECT_FLOAT_EQ(a.limb->localPosition().x, 0.3f);
    EXPECT_FLOAT_EQ(b.limb->localPosition().x, 0.3f);
    EXPECT_NEAR(exact.limb->localPosition().x, 0.33f, 1e-5f);

    // Half way through a fade to "Still" (which lasts a tenth of its pass).
    b.animator->CrossFade(Animator::StringToHash("Still"), 0.1f);
    b.animator->Update(0.05f);
    EXPECT_NEAR(b.limb->localPosition().x, 0.5f * 0.38f + 0.5f * 5.0f, 1e-4f);
}

// The rotations a clip writes are turns from the part's rest, whichever way
// the pose is found.
TEST(AnimatorSharedPoses, APartRestingTurnedIsTurnedOnTopOfItsRest) {
    test::Frames frames;  // the runtime the figures live in
    auto tilt = std::make_shared<AnimationClip>("Tilt", [](float, Pose& pose) {
        pose[0].rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    });
    tilt->Bake(1, 4, {0.1f, 1e-4f});
    const glm::quat rest = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared);
        GameObject* figure = GameObject::Create("figure");
        Transform& limb = GameObject::Create("limb", &figure->transform())->transform();
        limb.SetLocalRotation(rest);
        Animator* animator = figure->AddComponent<Animator>();
        animator->AddPart(limb);
        animator->AddState("Tilt", tilt, 1.0f, true);
        animator->SetSharedPoses(shared);
        animator->Update(0.3f);
        const glm::quat expected = rest * glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
        EXPECT_NEAR(std::abs(glm::dot(limb.localRotation(), expected)), 1.0f, 1e-5f);
    }
}

TEST(AnimatorHash, IsStableAndDistinguishesTheStateNames) {
    // Checked while compiling, so the hash must stay usable in constants such as kIdle.
    static_assert(Animator::StringToHash("Run") == Animator::StringToHash(std::string_view("Run")));
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    EXPECT_NE(Animator::StringToHash("Attack_1"), Animator::StringToHash("Attack_2"));
}

}  // namespace
