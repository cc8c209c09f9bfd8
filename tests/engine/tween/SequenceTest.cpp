#include "TweenFixture.h"

#include "engine/core/Transform.h"

#include <string>
#include <vector>

namespace {

using rt::Ease;
using rt::LoopType;
using rt::Sequence;
using rt::Tween;
using rt::Tweens;

TEST_F(TweenTest, SequenceLaysPartsOutWithAppendJoinInsertAndIntervals) {
    rt::Transform* a = NewTransform("a");
    rt::Transform* b = NewTransform("b");
    std::vector<std::string> calls;
    Sequence seq = Sequence::Create();
    seq.Append(Tween::MoveX(a, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Join(Tween::ScaleY(a, 2.0f, 1.0f).SetEase(Ease::Linear))
        .Append(Tween::MoveY(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnStart([&] { calls.push_back("y starts"); }))
        .Insert(0.5f, Tween::MoveZ(b, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("b done"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back("callback"); });
    seq.OnComplete([&] { calls.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    Run(0.5f);
    EXPECT_NEAR(a->position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(a->localScale().y, 1.5f, 1e-3f);
    EXPECT_EQ(a->position().y, 0.0f);
    EXPECT_NEAR(b->position().z, 0.0f, 1e-3f);
    a->SetPosition({1, -1, 0});  // the second move reads its start when the timeline reaches it
    Run(1.0f);
    EXPECT_NEAR(a->position().y, 0.0f, 1e-2f);  // halfway from -1 to 1
    EXPECT_NEAR(b->position().z, 1.0f, 1e-3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"y starts", "b done"}));
    Run(1.1f);
    EXPECT_EQ(a->position(), glm::vec3(1, 1, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"y starts", "b done", "callback", "sequence done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, RepeatingSequenceRewindsItsPartsAndCompletesToRest) {
    // A bouncing block: a hop in place, then a squash there and back, forever.
    rt::Transform* block = NewTransform();
    block->SetLocalPosition({2, 0, 5});
    Sequence bounce = Sequence::Create();
    bounce.Append(Tween::LocalJump(block, {2, 0, 5}, 1.5f, 1, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::ScaleY(block, 0.5f, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo));
    bounce.SetLoops(-1);
    int hops = 0;
    float lowest = 1.0f;
    for (int i = 0; i < 230; ++i) {  // 2.3 loops of 1 s
        const bool wasUp = block->localPosition().y > 1.4f;
        Frame(0.01f);
        if (!wasUp && block->localPosition().y > 1.4f) ++hops;
        lowest = std::min(lowest, block->localScale().y);
    }
    EXPECT_EQ(hops, 3);
    EXPECT_NEAR(lowest, 0.5f, 0.01f);
    EXPECT_NEAR(block->localPosition().y, 1.5f * 4 * 0.6f * 0.4f, 1e-2f);  // 0.3 s into the third hop
    EXPECT_EQ(block->localScale().y, 1.0f);

    EXPECT_EQ(Tweens::Kill(block, true), 1);  // found through its parts
    EXPECT_EQ(block->localPosition(), glm::vec3(2, 0, 5));
    EXPECT_EQ(block->localScale(), glm::vec3(1, 1, 1));
    EXPECT_FALSE(bounce.IsActive());
}

TEST_F(TweenTest, SequenceCallbackReversesAnotherTween) {
    // A saw that spins one way while sliding right and the other way while sliding back.
    rt::Transform* saw = NewTransform();
    saw->SetLocalPosition({-2, 0.5f, 0});
    Tween spin = Tween::LocalRotate(saw, {0, 0, 360}, 0.5f, rt::RotateMode::FastBeyond360)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1);
    Sequence slide = Sequence::Create();
    slide.Append(Tween::LocalMoveX(saw, 2.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.2f))
        .AppendCallback([spin]() mutable { spin.PlayBackwards(); })
        .Append(Tween::LocalMoveX(saw, -2.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([spin]() mutable { spin.PlayForward(); });
    slide.SetLoops(-1);
    EXPECT_FLOAT_EQ(slide.Duration(false), 2.2f);
    Run(0.6f);
    EXPECT_NEAR(saw->localPosition().x, -0.4f, 1e-3f);
    const float forward = spin.Elapsed();
    Run(1.0f);  // 0.4 s into the way back
    EXPECT_NEAR(saw->localPosition().x, 0.4f, 1e-3f);
    // The spin turned at the callback (within a frame, as the two update in turn).
    EXPECT_NEAR(spin.Elapsed(), forward + 0.6f - 0.4f, 0.03f);
    Run(0.7f);  // into the second loop: its delay again
    EXPECT_NEAR(saw->localPosition().x, -2.0f, 1e-3f);
    Run(0.4f);
    EXPECT_NEAR(saw->localPosition().x, -0.8f, 1e-3f);
    EXPECT_TRUE(spin.IsPlaying());
    EXPECT_NEAR(spin.Elapsed(), 1.2f - 1.0f + 0.5f, 0.03f);
}

TEST_F(TweenTest, YoyoSequencePlaysItsTimelineBackAndGotoPassesPartsInOrder) {
    rt::Transform* t = NewTransform();
    int callbacks = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Tween::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .Append(Tween::MoveY(t, 1.0f, 1.0f).SetEase(Ease::Linear));
    seq.SetLoops(2, LoopType::Yoyo);
    seq.Goto(1.5f);
    EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(t->position().y, 0.5f, 1e-4f);
    EXPECT_EQ(callbacks, 1);
    seq.Goto(3.5f);  // the way back: y is down again, x half back
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);
    seq.Play();
    Run(0.6f);
    EXPECT_EQ(t->position(), glm::vec3(0, 0, 0));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, APartBelongsToItsSequence) {
    rt::Transform* t = NewTransform();
    Tween part = Tween::MoveX(t, 1.0f, 1.0f);
    Sequence seq = Sequence::Create();
    seq.Append(part);
    part.Kill();   // ignored: the sequence drives it
    part.Pause();
    Run(1.1f);
    EXPECT_EQ(t->position().x, 1.0f);
    EXPECT_FALSE(part.IsActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace
