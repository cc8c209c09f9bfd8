/*
 * Rebuilds a looping hop-and-squash tween each time the obstacle is shown.
 */
#include "game/runner/BounceObstacle.h"

#include "engine/tween/Tweens.h"

void BounceObstacle::OnShow() {
    Obstacle::OnShow();
    if (!bounceTarget) return;
    rt::Transform* target = bounceTarget.get();
    // Stopped before the jump is built, because the jump ends at the position read here.
    rt::Tweens::Kill(target, true);
    bounceSequence = rt::Sequence::Create();
    bounceSequence
        .Append(rt::Tween::LocalJump(target, target->localPosition(), bounceHeight, 1, bounceTimes)
                    .SetEase(rt::Ease::Linear))
        .Append(rt::Tween::ScaleY(target, bounceScale, bounceScaleTimes)
                    .SetLoops(2, rt::LoopType::Yoyo)
                    .SetEase(rt::Ease::Linear));
    bounceSequence.SetLoops(-1);
    // This tag lets the Kill above find the sequence on the next show.
    bounceSequence.SetTarget(target);
}
