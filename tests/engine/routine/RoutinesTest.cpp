/*
 * Drives coroutines frame by frame and checks when each kind of wait lets them go on and what ends
 * them. StartRoutine ties a routine to a component and runs it at once up to its first wait; after
 * that it moves only when the test steps the frames. Results come back through pointers passed to
 * the coroutines, so the tests can look at them between steps.
 */
#include "engine/core/Time.h"
#include "tests/support/RoutineFrames.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rt;

namespace {

struct Owner : Component {};

// Members are set up in the order they are declared, so object must stay above owner, which is
// made from it.
struct RoutinesTest : ::testing::Test {
    test::RoutineFrames frames;
    GameObject* object = GameObject::Create("owner");
    Owner* owner = object->AddComponent<Owner>();
    std::vector<long> marks;  // frame numbers at which a routine went on

    void Mark() { marks.push_back(Time::frameCount()); }
};

}  // namespace

TEST_F(RoutinesTest, StartRunsToFirstWaitAndNextFrameResumesOneFrameLater) {
    // The pointer is passed as a parameter instead of being captured. A coroutine keeps its own
    // copy of its parameters, but captures live in the lambda object, which is gone after this
    // statement, while the routine still has waits to resume from.
    StartRoutine(owner, [](RoutinesTest* t) -> Routine {
        t->Mark();
        co_await NextFrame{};
        t->Mark();
        co_await NextFrame{};
        t->Mark();
    }(this));
    EXPECT_EQ(marks, (std::vector<long>{0}));
    // The first step belongs to frame 0, in which the routine already ran, so three steps resume
    // it only twice.
    frames.Steps(3);
    EXPECT_EQ(marks, (std::vector<long>{0, 1, 2}));
}

TEST_F(RoutinesTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    double gameDone = -1, realDone = -1;
    StartRoutine(owner, [](double* done) -> Routine {
        co_await WaitSeconds{0.5f};
        *done = Time::unscaledTime();
    }(&gameDone));
    StartRoutine(owner, [](double* done) -> Routine {
        co_await WaitRealSeconds{0.5f};
        *done = Time::unscaledTime();
    }(&realDone));
    // Set after both waits have begun, so a running wait has to follow the new scale. Half a game
    // second at half speed takes one real second.
    Time::SetTimeScale(0.5f);
    // At sixty frames a second, 40 frames are about 0.67 real seconds but only 0.33 game seconds,
    // so just the real wait is over. The 30 further frames reach about 1.17 real seconds and
    // finish the game wait too.
    frames.Steps(40);
    EXPECT_NEAR(realDone, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_LT(gameDone, 0.0);
    frames.Steps(30);
    EXPECT_NEAR(gameDone, 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(RoutinesTest, TimeScaleZeroHoldsGameWaits) {
    bool done = false;
    StartRoutine(owner, [](bool* d) -> Routine {
        co_await WaitSeconds{0.1f};
        *d = true;
    }(&done));
    Time::SetTimeScale(0.0f);
    frames.Steps(120);
    EXPECT_FALSE(done);
    Time::SetTimeScale(1.0f);
    // A tenth of a second is six frames at sixty a second; eight leave a margin.
    frames.Steps(8);
    EXPECT_TRUE(done);
}

TEST_F(RoutinesTest, WaitUntilConditionAndEndOfFrame) {
    bool open = false;
    std::vector<int> order;
    StartRoutine(owner, [](bool* o, std::vector<int>* out) -> Routine {
        co_await WaitUntil{[o] { return *o; }};
        out->push_back(1);
        co_await EndOfFrame{};
        out->push_back(2);
    }(&open, &order));
    frames.Steps(5);
    EXPECT_TRUE(order.empty());
    open = true;
    // One step has to notice the condition and also run the end-of-frame part.
    frames.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));  // end of frame comes in the same frame
}

TEST_F(RoutinesTest, StopByHandleAndNestedRoutine) {
    int ticks = 0;
    auto ticker = [](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await NextFrame{};
        }
    };
    RoutineHandle handle = StartRoutine(owner, ticker(&ticks));
    frames.Steps(3);  // ticks at start, then in frames 1 and 2
    StopRoutine(handle);
    frames.Steps(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(Routines::Get().IsRunning(handle));

    std::vector<int> order;
    StartRoutine(owner, [](std::vector<int>* out) -> Routine {
        // Awaiting a routine holds the outer one until the inner has finished, its timed wait
        // included, so 3 can only follow 2.
        co_await [](std::vector<int>* inner) -> Routine {
            inner->push_back(1);
            co_await WaitSeconds{0.1f};
            inner->push_back(2);
        }(out);
        out->push_back(3);
    }(&order));
    frames.Steps(12);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutinesTest, StopsWhenOwnerIsDeactivatedOrDestroyed) {
    int ticks = 0;
    auto ticker = [](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await NextFrame{};
        }
    };
    StartRoutine(owner, ticker(&ticks));
    frames.Steps(2);
    // No frame is stepped between switching off and on, so the deactivation itself must end the
    // routine, not a check made in the next frame.
    object->SetActive(false);
    object->SetActive(true);  // coming back does not revive it
    frames.Steps(3);
    EXPECT_EQ(ticks, 2);

    GameObject* other = GameObject::Create("other");
    int otherTicks = 0;
    StartRoutine(other->AddComponent<Owner>(), ticker(&otherTicks));
    GameObject::Destroy(other);
    frames.Steps(3);
    // The one tick is from StartRoutine itself; the owner is destroyed before any frame could
    // resume the routine.
    EXPECT_EQ(otherTicks, 1);
    // Stopped routines must leave the list, not merely stay paused in it.
    EXPECT_EQ(Routines::Get().count(), 0u);
}
