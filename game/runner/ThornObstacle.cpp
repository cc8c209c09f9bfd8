/*
 * Sets target_TF moving between its resting height and 0 on the first touch after each show.
 */
#include "game/runner/ThornObstacle.h"

#include "engine/tween/Tween.h"

void ThornObstacle::OnShow() {
    BoxingObstacle::OnShow();
    isTriggered = false;
}

bool ThornObstacle::AffectPlayer(PlayerEntity* player) {
    (void)player;
    // Later touches must not stack another endless tween.
    if (isTriggered || !target_TF) return false;
    isTriggered = true;
    rt::Tween::LocalMoveY(target_TF.get(), 0.0f, kPumpSeconds)
        .SetEase(rt::Ease::Linear)
        .SetLoops(-1, rt::LoopType::Yoyo);
    return false;
}
