/*
 * Runs the shared helper functions in a small stepped world and checks their results, their
 * callbacks and what they log. The pure helpers for rounding, angles, dates and shuffling are
 * compared with tables of values. The ones that work over time are started once and then driven by
 * Step, 0.1 s a frame, so the expected state follows from counting frames. Several tests also pin
 * down the exact frame in which a completion callback arrives.
 */
#include "FoundationWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/FrameworkUtility.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

using FrameworkUtilityTest = FoundationWorld;

TEST_F(FrameworkUtilityTest, RoundToMultipleOfFive) {
    // Positive numbers go up to the next multiple and multiples stay as they are, but 0 gives 5,
    // not 0. A negative number gives -1 and a log line.
    const std::pair<int, int> cases[] = {{1, 5}, {5, 5}, {6, 10}, {0, 5}, {124, 125}, {-3, -1}};
    for (auto [n, expected] : cases) EXPECT_EQ(FrameworkUtility::RoundToMultipleOfFive(n), expected) << n;
    EXPECT_NE(Logged().find("number is negative"), std::string::npos);
}

TEST_F(FrameworkUtilityTest, WrapAngleKeepsTheSignAndFoldsAbove180) {
    // The values fit a remainder by 360 that keeps its sign, followed by subtracting 360 only
    // above 180: 540 leaves 180 and stays, 190 becomes -170. Negative angles are not folded, so
    // -190 comes back unchanged and callers can receive values below -180.
    const std::pair<float, float> cases[] = {{190, -170}, {540, 180}, {-190, -190}, {25, 25}, {359, -1}, {-540, -180}};
    for (auto [angle, expected] : cases) EXPECT_FLOAT_EQ(FrameworkUtility::WrapAngle(angle), expected) << angle;
}

TEST_F(FrameworkUtilityTest, GetTimeSpanCountsCalendarDays) {
    using rt::DateTime;
    // Only the dates count, first minus second: 23 h 58 min within one day is 0, while two minutes
    // across midnight is 1.
    EXPECT_EQ(FrameworkUtility::GetTimeSpan(DateTime(2026, 5, 1, 23, 59), DateTime(2026, 5, 1, 0, 1)).count(), 0);
    EXPECT_EQ(FrameworkUtility::GetTimeSpan(DateTime(2026, 5, 2, 0, 1), DateTime(2026, 5, 1, 23, 59)).count(), 1);
    EXPECT_EQ(FrameworkUtility::GetTimeSpan(DateTime(2026, 4, 28), DateTime(2026, 5, 1, 12)).count(), -3);
}

TEST_F(FrameworkUtilityTest, ShufflesArePermutationsAndTinyListsStay) {
    std::vector<int> empty, one{7};
    FrameworkUtility::Shuffle(empty);
    FrameworkUtility::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> list(20);
    std::iota(list.begin(), list.end(), 0);
    const std::vector<int> original = list;
    // The fixed seed makes the order repeatable; an unseeded shuffle could by chance return the
    // original order and fail the next check.
    rt::Random::Seed(3);
    FrameworkUtility::Shuffle(list);
    EXPECT_NE(list, original);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin()));

    // A const list selects the overload that returns a shuffled copy; the mutable one above is
    // shuffled in place.
    const std::vector<int> copy = FrameworkUtility::Shuffle(original);
    EXPECT_TRUE(std::is_permutation(copy.begin(), copy.end(), original.begin()));
    EXPECT_EQ(FrameworkUtility::PickRandom(original, 5).size(), 5u);
    // Asking for more items than there are returns what the list has, with no repeats to fill up.
    // A single pick has no such fallback, so an empty list throws.
    EXPECT_EQ(FrameworkUtility::PickRandom(one, 5), one);
    const int picked = FrameworkUtility::PickRandom(original);
    EXPECT_TRUE(picked >= 0 && picked < 20);
    EXPECT_THROW(FrameworkUtility::PickRandom(empty), std::invalid_argument);
}

TEST_F(FrameworkUtilityTest, HidingWithAFadeIgnoresTouchesAtOnce) {
    auto* canvas = rt::GameObject::Create("Canvas")->AddComponent<rt::Canvas>();
    rt::RectTransform* panel = rt::RectTransform::Create("panel", &canvas->transform());
    // The stretched panel fills the canvas, so a tap at the middle of the 540 x 960 window lands
    // on its button.
    panel->Stretch();
    panel->gameObject().AddComponent<rt::UiImage>();
    auto* group = panel->gameObject().AddComponent<rt::CanvasGroup>();
    int clicks = 0;
    panel->gameObject().AddComponent<rt::Button>()->onClick().AddListener([&] { ++clicks; });

    FrameworkUtility::SetActive(group, false, 0.3f);
    EXPECT_FALSE(group->blocksRaycasts());
    // Tap also steps one frame, which puts the 0.3 s fade about a third of the way through for the
    // alpha checks below.
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(group->alpha(), 0.0f) << "still fading";
    EXPECT_LT(group->alpha(), 1.0f);

    // Slow motion does not hold the fade back.
    rt::Time::SetTimeScale(0.0f);
    Steps(3);
    EXPECT_EQ(group->alpha(), 0.0f);
    rt::Time::SetTimeScale(1.0f);

    // Showing at once stops a fade under way.
    FrameworkUtility::SetActive(group, false, 1.0f);
    Step();
    FrameworkUtility::SetActive(group, true, 0.0f);
    // These frames give the cancelled one-second fade the chance to pull alpha down again if it
    // were still running.
    Steps(3);
    EXPECT_EQ(group->alpha(), 1.0f);
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST_F(FrameworkUtilityTest, LogWritesTheExceptionMessage) {
    FrameworkUtility::Log(std::runtime_error("boom"));
    EXPECT_NE(Logged().find("[Exception]boom"), std::string::npos);
}

TEST_F(FrameworkUtilityTest, AGuardedStepThatThrowsStopsThereIsLoggedAndSaysItDidNotFinish) {
    const auto fail = [](const char* why) { throw std::runtime_error(why); };
    std::vector<int> ran;
    // The throw ends the step between the two pushes, so the work done before it stays done:
    // nothing is rolled back.
    EXPECT_FALSE(FrameworkUtility::Guarded([&] {
        ran.push_back(1);
        fail("boom");
        ran.push_back(2);
    }));
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_NE(Logged().find("[Exception]boom"), std::string::npos);

    EXPECT_TRUE(FrameworkUtility::Guarded([&] { ran.push_back(3); }));
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));

    // A step with its own words for the failure writes those instead.
    std::string reported;
    EXPECT_FALSE(FrameworkUtility::Guarded([&] { fail("quiet"); },
                                           [&](const std::exception& failure) { reported = failure.what(); }));
    EXPECT_EQ(reported, "quiet");
    // A reporter passed by the caller replaces the standard log line; it is not called in addition
    // to it.
    EXPECT_EQ(Logged().find("quiet"), std::string::npos);
}

TEST_F(FrameworkUtilityTest, SetLayerRecursivelyReachesEveryDescendant) {
    rt::GameObject* root = rt::GameObject::Create("root");
    rt::GameObject* child = rt::GameObject::Create("child", &root->transform());
    rt::GameObject* grandchild = rt::GameObject::Create("grandchild", &child->transform());
    // An inactive object must receive the layer too, or it would come back on the old one when
    // switched on.
    grandchild->SetActive(false);
    FrameworkUtility::SetLayerRecursively(&root->transform(), 9);
    for (rt::GameObject* o : {root, child, grandchild}) EXPECT_EQ(o->layer(), 9) << o->name();
}

TEST_F(FrameworkUtilityTest, MoveToTargetWaitsFollowsAMovingTargetAndFinishesAFrameLater) {
    rt::GameObject* owner = rt::GameObject::Create("owner");
    rt::GameObject* mover = rt::GameObject::Create("mover");
    rt::GameObject* target = rt::GameObject::Create("target");
    target->transform().SetPosition({10, 0, 0});
    int completed = 0;
    FrameworkUtility::MoveToTarget(&owner->transform(), &mover->transform(), &target->transform(), 0.5f, 0.2f,
                                   [&] { ++completed; });
    Step();
    EXPECT_EQ(mover->transform().position(), glm::vec3(0)) << "still waiting out the delay";
    // Four frames make 0.4 s, which is past the 0.2 s delay but short of the end of the 0.5 s
    // move.
    Steps(3);
    EXPECT_GT(mover->transform().position().x, 0.0f);
    target->transform().SetPosition({0, 0, 20});  // the target moves on

    // The positions are compared exactly, so the mover has to land on the target's new place and
    // not merely near it. The frame limit keeps a mover that never arrives from hanging the test.
    int frames = 0;
    while (mover->transform().position() != target->transform().position() && frames++ < 20) Step();
    EXPECT_EQ(completed, 0) << "the frame it lands";
    Step();
    EXPECT_EQ(completed, 1);
    // Further frames show that the callback fires once and is not repeated while the mover rests
    // on its target.
    Steps(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(FrameworkUtilityTest, SmoothLookAtTurnsToFaceTheTarget) {
    rt::GameObject* owner = rt::GameObject::Create("owner");
    rt::GameObject* target = rt::GameObject::Create("target");
    target->transform().SetPosition({5, 0, 0});
    bool completed = false;
    // The same transform is passed as the one that owns the routine and the one that turns. Two
    // frames, 0.2 s, are too short for the 0.3 s turn; six are enough.
    FrameworkUtility::SmoothLookAtInSeconds(&owner->transform(), &owner->transform(), &target->transform(), 3.0f,
                                            0.3f, [&] { completed = true; });
    Steps(2);
    EXPECT_FALSE(completed);
    Steps(4);
    EXPECT_TRUE(completed);
    // A dot product of 1 between unit vectors means that forward points straight along +x, towards
    // the target.
    EXPECT_NEAR(glm::dot(owner->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
}

TEST_F(FrameworkUtilityTest, DoTransformTakesTheTargetPoseOfTheCall) {
    rt::GameObject* tf = rt::GameObject::Create("tf");
    rt::GameObject* target = rt::GameObject::Create("target");
    target->transform().SetPositionAndRotation({4, 2, 0}, rt::rotation::FromEuler({0, 90, 0}));
    int completed = 0;
    FrameworkUtility::DoTransform(&tf->transform(), &target->transform(), 0.3f, 0.2f, [&] { ++completed; });
    target->transform().SetPosition({100, 0, 0});  // too late to matter
    Step();
    EXPECT_EQ(tf->transform().position(), glm::vec3(0)) << "delayed";
    // Nine frames in all make 0.9 s, well past the 0.2 s delay plus the 0.3 s move.
    Steps(8);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(glm::distance(tf->transform().position(), glm::vec3(4, 2, 0)), 0.0f, 1e-4f);
    // Comparing the angle between the rotations avoids a false mismatch, since a quaternion and
    // its negation describe the same rotation.
    EXPECT_LT(rt::rotation::Angle(tf->transform().rotation(), rt::rotation::FromEuler({0, 90, 0})), 0.01f);
}

TEST_F(FrameworkUtilityTest, LerpColorBlendsTheRenderersOwnColourAndFinishesAFrameLater) {
    rt::GameObject* cube = rt::GameObject::Create("cube");
    auto* renderer = cube->AddComponent<rt::MeshRenderer>();
    const glm::vec4 from{1, 0, 0, 1}, to{0, 0, 1, 1};
    int completed = 0;
    FrameworkUtility::LerpColor(&cube->transform(), renderer, from, to, 0.4f, [&] { ++completed; });
    Step();    // the frame it was started in
    Steps(2);  // t = 0.5: smoothstep keeps it at the middle
    EXPECT_NEAR(renderer->color().r, 0.5f, 1e-4f);
    EXPECT_NEAR(renderer->color().b, 0.5f, 1e-4f);
    // Two more frames bring t to 0.4 / 0.4 = 1, where the colour must equal the end value exactly.
    // The callback is still due in the frame after.
    Steps(2);
    EXPECT_EQ(renderer->color(), to);
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(completed, 1);
}

TEST_F(FrameworkUtilityTest, RestartParticleSystemMovesTheEffectAndPlaysItAgain) {
    rt::GameObject* effect = rt::GameObject::Create("effect");
    auto* ps = effect->AddComponent<rt::ParticleSystem>();
    // Stopped first, so that IsPlaying can only be true because of the restart.
    ps->Stop();
    FrameworkUtility::RestartParticleSystem(ps, {1, 2, 3}, rt::rotation::FromEuler({0, 90, 0}));
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(effect->transform().position(), glm::vec3(1, 2, 3));
}
