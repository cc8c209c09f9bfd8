/*
 * Runs a saw between the two ends of its slot for ever while a separate tween spins it, the spin
 * changing direction at each end.
 */
#include "game/runner/SawBladeObstacle.h"

#include "engine/tween/Tweens.h"

#include <algorithm>

void SawBladeObstacle::OnShow() {
    Obstacle::OnShow();
    if (!sawTarget) return;
    rt::Transform* saw = sawTarget.get();
    rt::Tweens::Kill(saw);
    // With rangeValue 3 and rangeFactor 1 the saw runs from -3 to 3, so at moveSpeed 2 a leg takes
    // 3 seconds.
    const float reach = rangeValue * rangeFactor;
    saw->SetLocalPosition(glm::vec3(-reach, kBladeHeight, 0.0f));
    saw->SetLocalEulerAngles(glm::vec3(0.0f));
    rotateTween = rt::Tween::LocalRotate(saw, rotateValue, rotateTimes, rt::RotateMode::FastBeyond360)
                      .SetEase(rt::Ease::Linear)
                      .SetLoops(-1, rt::LoopType::Restart)
                      .SetAutoKill(false);
    // One leg of the run at moveSpeed units a second.
    const float legSeconds = 2.0f * reach / std::max(moveSpeed, 1e-3f);
    moveSequence = rt::Sequence::Create();
    moveSequence.Append(rt::Tween::LocalMoveX(saw, reach, legSeconds))
        .AppendCallback([this] { rotateTween.PlayBackwards(); })
        .Append(rt::Tween::LocalMoveX(saw, -reach, legSeconds))
        .AppendCallback([this] { rotateTween.PlayForward(); });
    moveSequence.SetDelay(delay);
    moveSequence.SetLoops(-1);
    // Lets the Kill above find the whole sequence on the next show.
    moveSequence.SetTarget(saw);
}
