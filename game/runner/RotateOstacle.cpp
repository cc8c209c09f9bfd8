/*
 * Turns rotateTarget in an endless linear loop, built afresh on each show.
 */
#include "game/runner/RotateOstacle.h"

#include "engine/tween/Tweens.h"

void RotateOstacle::OnShow() {
    Obstacle::OnShow();
    if (!rotateTarget) return;
    // A loop left from an earlier show would fight the new one.
    rt::Tweens::Kill(rotateTarget.get());
    rotateTarget->SetLocalEulerAngles(rotateStartValue);
    rotateTween = rt::Tween::LocalRotate(rotateTarget.get(), rotateEndValue, rotateTimes, rotateMode)
                      .SetDelay(delay)
                      .SetLoops(-1, loopType)
                      .SetEase(rt::Ease::Linear)
                      .SetAutoKill(false);
}

// OnShow must run first, since it makes the tween.
void RotateOstacle::SetPosition(float position) {
    rotateTween.Restart(true);
    rotateTween.Goto(position, true);
}
