/*
 * Drives tweens by hand in small fixed frames and checks where their targets stand, which
 * callbacks ran and which handles are still active. The fixture gives each test a runtime and a
 * tween pool of its own, and time passes only through Frame and Run, which advance the clocks
 * before they update the tweens. Values read midway are compared within a tolerance, as they come
 * from many added float steps. Resting values are mostly compared exactly, because a tween that
 * ends must land on its target and not merely near it.
 */
#include "TweenFixture.h"

#include "engine/core/Transform.h"

#include <glm/gtc/epsilon.hpp>

#include <string>
#include <vector>

namespace {

using rt::Ease;
using rt::LoopType;
using rt::Tween;
using rt::Tweens;

// Each argument is evaluated once, into a local copy, and the do/while makes the three checks a
// single statement that can stand after an if without braces.
#define EXPECT_VEC3_NEAR(a, b, eps)                                   \
    do {                                                              \
        const glm::vec3 va_ = (a), vb_ = (b);                         \
        EXPECT_NEAR(va_.x, vb_.x, eps);                               \
        EXPECT_NEAR(va_.y, vb_.y, eps);                               \
        EXPECT_NEAR(va_.z, vb_.z, eps);                               \
    } while (0)

TEST_F(TweenTest, MoveEndsExactlyOnTargetAndCallsBackInOrder) {
    rt::Transform* t = NewTransform();
    std::vector<std::string> calls;
    int updates = 0;
    Tween tween = Tween::Move(t, {10, 0, 0}, 1.0f)
                      .SetEase(Ease::OutBack)
                      .SetDelay(0.5f)
                      .OnStart([&] { calls.push_back("start"); })
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { calls.push_back("complete"); });
    // This run covers just the delay: the tween must neither call OnStart nor touch the position
    // before the delay is over.
    Run(0.5f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(t->position().x, 0.0f);
    Run(0.5f);
    // Half of the move's second has passed. OutBack covers more than half of the way in that time,
    // so x is beyond the linear midpoint of 5.
    EXPECT_GT(t->position().x, 5.0f);
    // Delay and move take 1.5 s and the three runs 1.6 s, so the tween ends on its own, a little
    // before the last frame.
    Run(0.6f);
    EXPECT_EQ(t->position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_GT(updates, 50);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    rt::Transform* t = NewTransform();
    Tween::LocalMoveY(t, 4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f);
    Run(0.5f);
    t->SetLocalPosition({1, 2, 3});  // moved by someone else before the tween starts
    // The first half of this second uses up the rest of the delay, the second half plays half of
    // the tween.
    Run(1.0f);
    EXPECT_VEC3_NEAR(t->localPosition(), glm::vec3(1, 3, 3), 1e-3f);  // halfway from 2 to 4, x and z untouched
}

TEST_F(TweenTest, GameTimeStopsAtTimeScaleZeroRealTimeGoesOn) {
    rt::Transform* game = NewTransform("game");
    rt::Transform* real = NewTransform("real");
    Tween::MoveX(game, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::MoveX(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetRealTime();
    bool gameCall = false, realCall = false;
    Tweens::DelayedCall(0.5f, rt::Clock::Game, [&] { gameCall = true; });
    Tweens::DelayedCall(0.5f, rt::Clock::Real, [&] { realCall = true; });
    rt::Time::SetTimeScale(0.0f);
    Run(0.6f);
    EXPECT_EQ(game->position().x, 0.0f);
    EXPECT_NEAR(real->position().x, 0.6f, 1e-3f);
    EXPECT_FALSE(gameCall);
    EXPECT_TRUE(realCall);
    rt::Time::SetTimeScale(0.5f);
    // 1.1 real seconds at half speed are 0.55 game seconds, which is where x stands and just
    // enough for the game call due at 0.5. The 0.6 s spent at scale zero count for nothing.
    Run(1.1f);
    EXPECT_NEAR(game->position().x, 0.55f, 1e-3f);
    EXPECT_TRUE(gameCall);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        float at;  // seconds into a 1-second tween from 0 to 1
        float expected;
    };
    // Yoyo plays each second loop backwards, so 1.25 s reads 0.75, two loops end at 0 and three at
    // 1. Incremental starts each loop where the last one ended: 2.5 s is two finished loops and
    // half of the third, 2.5, and with two loops it rests at 2 however late it is read. At 101.25
    // s an endless yoyo has 101 loops behind it and is on a way back, hence 0.75.
    const Case cases[] = {
        {LoopType::Restart, 3, 1.25f, 0.25f},     {LoopType::Restart, 3, 3.5f, 1.0f},
        {LoopType::Yoyo, 2, 1.25f, 0.75f},        {LoopType::Yoyo, 2, 2.5f, 0.0f},
        {LoopType::Yoyo, 3, 3.5f, 1.0f},          {LoopType::Incremental, 3, 2.5f, 2.5f},
        {LoopType::Incremental, 2, 9.0f, 2.0f},   {LoopType::Yoyo, -1, 101.25f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at);
        rt::Transform* t = NewTransform();
        Tween tween = Tween::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Run(c.at, 0.05f);
        EXPECT_NEAR(t->position().x, c.expected, 1e-3f);
        // A negative count loops without end. Otherwise a loop takes 1 s, so the tween lives as
        // long as fewer seconds than loops have passed; no case reads it right at the boundary.
        EXPECT_EQ(tween.IsActive(), c.loops < 0 || c.at < c.loops);
        // Some cases stop while their tween is still running, and it would go on being updated
        // during the next case. On a tween that has already ended this does nothing.
        tween.Kill();
    }
}

TEST_F(TweenTest, JumpPeaksAtItsPowerAndLands) {
    rt::Transform* t = NewTransform();
    Tween::Jump(t, {4, 0, 8}, 3.0f, 2, 2.0f).SetEase(Ease::Linear);
    float peak = 0.0f;
    // 200 frames of 0.01 s make up the whole 2 s, a second for each of the two hops. After frame
    // index 49, 0.5 s have passed, and after index 99 exactly one hop.
    for (int i = 0; i < 200; ++i) {
        Frame(0.01f);
        peak = std::max(peak, t->position().y);
        if (i == 49) {  // a quarter in: the top of the first hop, a quarter of the way across
            EXPECT_VEC3_NEAR(t->position(), glm::vec3(1, 3, 2), 1e-3f);
        }
        if (i == 99) {
            EXPECT_NEAR(t->position().y, 0.0f, 1e-3f);  // between the hops
        }
    }
    // The tops of the hops, at 0.5 s and 1.5 s, fall on frames, so the highest sampled y is the
    // true peak.
    EXPECT_NEAR(peak, 3.0f, 1e-3f);
    EXPECT_EQ(t->position(), glm::vec3(4, 0, 8));
}

TEST_F(TweenTest, PathRunsAtEvenSpeedAndFacesAlongIt) {
    rt::Transform* t = NewTransform();
    const glm::vec3 points[] = {{0, 0, 3}, {4, 0, 3}};  // 3 up the road, then 4 to the right
    // The path leads from the current position through the points, 3 + 4 = 7 units in 7 s, so one
    // unit a second across both legs. After 5 s it has 3 units of the first leg and 2 of the
    // second behind it, which is x 2, z 3. If each leg took the same time instead, these checks
    // would fail.
    Tween::Path(t, points, 7.0f, true).SetEase(Ease::Linear);
    Run(1.5f);
    EXPECT_VEC3_NEAR(t->position(), glm::vec3(0, 0, 1.5f), 1e-3f);
    EXPECT_VEC3_NEAR(t->forward(), glm::vec3(0, 0, 1), 1e-3f);
    Run(3.5f);
    EXPECT_VEC3_NEAR(t->position(), glm::vec3(2, 0, 3), 1e-3f);
    EXPECT_VEC3_NEAR(t->forward(), glm::vec3(1, 0, 0), 1e-3f);
    Run(2.5f);
    EXPECT_EQ(t->position(), glm::vec3(4, 0, 3));
}

TEST_F(TweenTest, PunchAndShakeSwingAndReturnExactlyToRest) {
    rt::Transform* punched = NewTransform("punched");
    rt::Transform* shaken = NewTransform("shaken");
    rt::Transform* turned = NewTransform("turned");
    punched->SetLocalScale({2, 2, 2});
    shaken->SetLocalPosition({1, 2, 3});
    Tween::PunchScale(punched, {0.5f, 0.5f, 0.5f}, 0.35f, 2, 0.0f).SetEase(Ease::OutQuad);
    Tween::ShakePosition(shaken, 1.0f, {1, 1, 1}, 30, 90.0f, true).SetEase(Ease::InQuart).SetRealTime();
    Tween::PunchRotation(turned, {0, 0, 30}, 0.5f, 10, 1.0f);
    float maxScale = 0.0f, maxOffset = 0.0f, minRoll = 0.0f;
    // The first 60 frames are one real second with game time stopped: the shake plays out alone
    // while both punches wait at their start. From frame 60 on the punches get a second of game
    // time, more than the 0.35 s and 0.5 s they need.
    rt::Time::SetTimeScale(0.0f);  // the camera shake runs on real time
    for (int i = 0; i < 120; ++i) {
        if (i == 60) rt::Time::SetTimeScale(1.0f);
        Frame(1.0f / 60.0f);
        maxScale = std::max(maxScale, punched->localScale().x);
        maxOffset = std::max(maxOffset, glm::distance(shaken->localPosition(), glm::vec3(1, 2, 3)));
        // Angles above 180 are folded to their negative twin, 350 to -10, so that the minimum
        // picks up a swing to the other side of rest.
        minRoll = std::min(minRoll, turned->localEulerAngles().z > 180 ? turned->localEulerAngles().z - 360
                                                                         : turned->localEulerAngles().z);
    }
    EXPECT_GT(maxScale, 2.3f);
    // The punch adds at most its own 0.5 to the resting scale of 2; the small margin is for float
    // rounding.
    EXPECT_LE(maxScale, 2.5f + 1e-4f);
    EXPECT_GT(maxOffset, 0.3f);
    EXPECT_LT(minRoll, -5.0f);  // the elastic punch swings past rest
    EXPECT_EQ(punched->localScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(shaken->localPosition(), glm::vec3(1, 2, 3));
    // Compared as an angle from the identity, not component by component, since a rotation put
    // back through quaternion arithmetic may differ in its last bits.
    EXPECT_LT(rt::rotation::Angle(turned->localRotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, RotationModes) {
    rt::Transform* beyond = NewTransform("beyond");
    rt::Transform* fast = NewTransform("fast");
    rt::Transform* added = NewTransform("added");
    added->SetLocalEulerAngles({0, 90, 0});
    Tween::LocalRotate(beyond, {360, 0, 0}, 1.0f, rt::RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tween::LocalRotate(fast, {350, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tween::LocalRotate(added, {0, 0, 90}, 1.0f, rt::RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    rt::Transform* flip = NewTransform("flip");
    flip->SetLocalEulerAngles({30, 0, 0});
    // Relative makes 360 an offset from the starting 30, so the tween runs to 390: halfway it
    // stands at 210, and at the end it looks the same as at the start.
    Tween::LocalRotate(flip, {360, 0, 0}, 1.0f, rt::RotateMode::FastBeyond360).SetRelative().SetEase(Ease::Linear);
    Run(0.5f);
    // A full turn is half done; the fast way to 350 is 10 degrees back.
    EXPECT_NEAR(rt::rotation::Angle(beyond->localRotation(), glm::quat(1, 0, 0, 0)), 180.0f, 0.1f);
    EXPECT_NEAR(rt::rotation::Angle(fast->localRotation(), glm::quat(1, 0, 0, 0)), 5.0f, 0.1f);
    EXPECT_NEAR(rt::rotation::Angle(flip->localRotation(), rt::rotation::FromEuler({210, 0, 0})), 0.0f, 0.1f);
    Run(0.5f);
    EXPECT_LT(rt::rotation::Angle(beyond->localRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
    EXPECT_NEAR(rt::rotation::Angle(flip->localRotation(), rt::rotation::FromEuler({30, 0, 0})), 0.0f, 0.1f);
    // The roll about its own forward axis, which the yaw turned to face +X.
    EXPECT_VEC3_NEAR(added->forward(), glm::vec3(1, 0, 0), 1e-4f);
    // The 90 degree roll takes the up axis to the object's own -X, and the yaw of 90 has turned
    // that side to world +Z.
    EXPECT_VEC3_NEAR(added->up(), glm::vec3(0, 0, 1), 1e-4f);
}

TEST_F(TweenTest, SpeedBasedRelativeAndFrom) {
    rt::Transform* t = NewTransform();
    t->SetPosition({0, 0, 2});
    // The 6 is a distance here, not a place: z runs from 2 to 8. One second at 4 units a second
    // brings it to 2 + 4 = 6, which only happens to equal the argument.
    Tween move = Tween::MoveZ(t, 6.0f, 4.0f).SetSpeedBased().SetRelative().SetEase(Ease::Linear);
    Run(1.0f);
    EXPECT_NEAR(t->position().z, 6.0f, 1e-3f);  // 4 units a second, 6 units take 1.5 s
    EXPECT_NEAR(move.Duration(), 1.5f, 1e-4f);
    float value = -1.0f;
    // Both ends are given, so no getter is needed; a quarter of the way from 10 to 20 is 12.5.
    Tween::Value(10.0f, 20.0f, 1.0f, [&](const float& v) { value = v; }).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_NEAR(value, 12.5f, 1e-3f);
}

TEST_F(TweenTest, GenericSetterTweensDieWithTheirTarget) {
    rt::GameObject* widget = rt::GameObject::Create("widget");
    glm::vec4 colour{1, 1, 1, 1};
    bool completed = false;
    // The getter and setter know nothing of the widget. SetTarget alone ties this tween's life to
    // it, and without that the fade would carry on after the widget is destroyed.
    Tween fade = Tween::To([&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, glm::vec4(1, 0, 0, 0),
                           1.0f)
                     .SetTarget(widget)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { completed = true; });
    Run(0.5f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
    rt::GameObject::Destroy(widget);
    // Carries out the pending destruction at once, so the frames below run with the target really
    // gone. The colour must then stay at the half-faded value, with no jump to the end and no
    // completion.
    runtime.lifecycle().FlushDestroyed();
    Run(1.0f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);

    rt::Transform* moved = NewTransform();
    Tween::Move(moved, {1, 1, 1}, 1.0f).OnComplete([&] { completed = true; });
    rt::GameObject::Destroy(&moved->gameObject());  // only marked until the end of the frame
    // No flush comes before this run, so the mark alone has to end the tween, although the object
    // has not been taken down yet.
    Run(1.5f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, DelayedCallsDieWithTheirOwnerAndWithItsKill) {
    rt::GameObject* gone = rt::GameObject::Create("gone");
    rt::GameObject* killed = rt::GameObject::Create("killed");
    rt::GameObject* stays = rt::GameObject::Create("stays");
    std::vector<std::string> calls;
    Tweens::DelayedCall(gone, 1.0f, rt::Clock::Game, [&] { calls.push_back("gone"); });
    Tweens::DelayedCall(killed, 1.0f, rt::Clock::Game, [&] { calls.push_back("killed"); });
    Tweens::DelayedCall(stays, 1.0f, rt::Clock::Game, [&] { calls.push_back("stays"); });
    Tweens::DelayedCall(1.0f, rt::Clock::Game, [&] { calls.push_back("unbound"); });
    // Taken while the object is alive, so that the call below can ask for its owner after the
    // destruction without holding a raw pointer to it.
    const rt::Ref<rt::GameObject> goneRef = gone;
    Run(0.5f);
    rt::GameObject::Destroy(gone);
    runtime.lifecycle().FlushDestroyed();
    // An owner that is gone must not be taken for no owner at all: an unbound call would fire 0.1
    // s into the next run and show up in the list.
    Tweens::DelayedCall(goneRef.get(), 0.1f, rt::Clock::Game, [&] { calls.push_back("asked for by the gone"); });
    EXPECT_EQ(Tweens::Kill(killed), 1);
    stays->SetActive(false);  // put away, not destroyed: its call still comes
    Run(1.0f);
    // Both calls fall due at the same moment and come in the order they were asked for.
    EXPECT_EQ(calls, (std::vector<std::string>{"stays", "unbound"}));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    rt::Transform* a = NewTransform("a");
    rt::Transform* b = NewTransform("b");
    int completed = 0;
    Tween::Move(a, {5, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Tween::Scale(a, 3.0f, 1.0f).OnComplete([&] { ++completed; });
    Tween::Move(b, {5, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Run(0.2f);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // With true, both tweens of a jump to their ends after only 0.2 s and run their completions
    // before they go. The result counts the tweens that were ended, and the one on b is left
    // alone.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(a->position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(a->localScale(), glm::vec3(3, 3, 3));
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(Tweens::IsTweening(a));

    const float bx = b->position().x;
    EXPECT_EQ(Tweens::Kill(b), 1);
    // The move had 0.8 s left when it was killed, so a full second would show any movement that
    // went on.
    Run(1.0f);
    EXPECT_EQ(b->position().x, bx);  // left where it was, no callback
    EXPECT_EQ(completed, 2);
}

// A kill finds a target's tweens by what they are bound to now, completes
// them in the order they were started, and leaves the ones its completions start.
TEST_F(TweenTest, KillFollowsRebindingAndCompletesInStartOrder) {
    rt::Transform* a = NewTransform("a");
    rt::GameObject* b = rt::GameObject::Create("b");
    rt::GameObject* c = rt::GameObject::Create("c");
    std::vector<std::string> calls;
    float value = 0.0f;
    Tween::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
        .SetTarget(b)
        .OnComplete([&] { calls.push_back("first"); });
    Tween moved = Tween::Move(a, {1, 0, 0}, 1.0f).OnComplete([&] { calls.push_back("moved away"); });
    Tweens::DelayedCall(b, 1.0f, rt::Clock::Game, [&] {
        calls.push_back("second");
        Tweens::DelayedCall(b, 1.0f, rt::Clock::Game, [&] { calls.push_back("started by a completion"); });
    });
    moved.SetTarget(c);  // no longer a's

    // Nothing is bound to a any more, even though the move still writes to its position: the
    // lookup goes by the target set last, not by the transform being moved.
    EXPECT_EQ(Tweens::Kill(a), 0);
    EXPECT_TRUE(moved.IsActive());
    // The count covers the value tween and the outer delayed call. Completing the latter starts
    // another call on b in the middle of the kill, and that one is neither counted nor ended.
    EXPECT_EQ(Tweens::Kill(b, true), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(Tweens::IsTweening(b));
    EXPECT_EQ(Tweens::Kill(c), 1);
    EXPECT_FALSE(moved.IsActive());
    Run(1.5f);
    EXPECT_EQ(calls.back(), "started by a completion");
}

TEST_F(TweenTest, StaleHandlesNeverReachANewerTween) {
    rt::Transform* t = NewTransform();
    Tween first = Tween::MoveX(t, 1.0f, 0.1f);
    Run(0.2f);
    EXPECT_FALSE(first.IsActive());
    Tween second = Tween::MoveX(t, 5.0f, 1.0f);  // reuses the pooled record
    EXPECT_EQ(tweens.pooledCount(), 1u);
    // The old handle points at a record that now serves the second tween, so both calls have to
    // notice this and do nothing. Otherwise they would end a tween that their holder never
    // started.
    first.Kill();
    first.Complete();
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    rt::Transform* t = NewTransform();
    int chained = 0;
    // Declared before the tween is made because the callback captures it by reference: by the time
    // a frame runs the callback, the assignment has put the real handle in.
    Tween self;
    self = Tween::MoveX(t, 1.0f, 1.0f).OnUpdate([&] {
        if (t->position().x > 0.3f) self.Kill();
    });
    Tween::MoveY(t, 1.0f, 0.1f).OnComplete([&] {
        Tweens::Kill(t);  // its own target, itself included
        // Started after the kill and from inside a completion, so it must survive both and still
        // run to its own end.
        Tween::MoveZ(t, 2.0f, 0.1f).OnComplete([&] { ++chained; });
    });
    Run(1.0f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(t->position().z, 2.0f);
}

TEST_F(TweenTest, BackwardsGotoRestartAndNoAutoKill) {
    rt::Transform* t = NewTransform();
    int completes = 0;
    Tween tween = Tween::MoveX(t, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetDelay(0.5f)
                      .SetLoops(-1, LoopType::Restart)
                      .SetAutoKill(false)
                      .OnComplete([&] { ++completes; });
    // Five loops in plus 0.25 s, from where the delay would end: the delay is skipped.
    tween.Goto(5.25f, true);
    EXPECT_NEAR(t->position().x, 2.5f, 1e-3f);
    Run(0.25f);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-3f);
    tween.PlayBackwards();
    // Goes from 0.5 s back to 0.1 s within the same loop, so x falls from 5 to 1 without crossing
    // a loop boundary.
    Run(0.4f);
    EXPECT_NEAR(t->position().x, 1.0f, 1e-3f);
    // Puts x back at the start immediately, not on the next frame, and brings back the delay that
    // Goto had skipped.
    tween.Restart();
    EXPECT_EQ(t->position().x, 0.0f);
    Run(0.5f);
    EXPECT_EQ(t->position().x, 0.0f);  // the delay again
    Run(0.5f);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-3f);

    Tween once = Tween::MoveY(t, 2.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
    Run(0.6f);
    // Without auto-kill a finished tween stops playing but keeps its handle, which is what lets
    // PlayBackwards take it up again.
    EXPECT_TRUE(once.IsActive());
    EXPECT_FALSE(once.IsPlaying());
    once.PlayBackwards();
    Run(0.6f);
    EXPECT_EQ(t->position().y, 0.0f);
    // Only the forward run of the second tween counts: the first loops endlessly, and arriving
    // back at the start is not a completion.
    EXPECT_EQ(completes, 1);
}

}  // namespace
