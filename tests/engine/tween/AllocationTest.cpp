/*
 * Plays the same mix of tweens, a sequence and a delayed call three times and checks that the
 * third round allocates nothing.
 */
#include "TweenFixture.h"

#include "engine/core/Transform.h"
#include "tests/support/AllocationCount.h"

namespace {

using rt::Ease;
using rt::Sequence;
using rt::Tween;
using rt::Tweens;

TEST_F(TweenTest, WarmTweensAllocateNothing) {
    rt::Transform* t = NewTransform();
    int done = 0;
    const glm::vec3 path[] = {{0, 0, 3}, {3, 0, 3}, {3, 0, 0}};
    auto round = [&] {
        Tween::Move(t, {1, 2, 3}, 0.3f).SetEase(Ease::OutBack).OnComplete([&done] { ++done; });
        Tween::ShakePosition(t, 0.4f, {1, 1, 1}, 30).SetRealTime();
        Tween::Path(t, path, 0.5f, true);
        Tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.2f, 1, 1.0f);
        Sequence seq = Sequence::Create();
        seq.Append(Tween::LocalMoveX(t, 2.0f, 0.2f)).Join(Tween::ScaleY(t, 2.0f, 0.2f)).AppendCallback([&done] {
            ++done;
        });
        Tweens::DelayedCall(0.1f, rt::Clock::Real, [&done] { ++done; });
        // Longer than the longest tween, 0.5 s, so nothing is left over when the next round
        // starts.
        Run(0.6f, 1.0f / 60.0f);
    };
    round();
    round();
    const long before = allocations.load();
    round();
    EXPECT_EQ(allocations.load() - before, 0);
    // Three a round: the move's completion, the sequence's callback and the delayed call.
    EXPECT_EQ(done, 9);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace
