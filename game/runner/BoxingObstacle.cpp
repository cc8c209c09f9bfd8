/*
 * Rearms a punch mechanism on show, and on contact sinks its button and sends its target out.
 */
#include "game/runner/BoxingObstacle.h"

#include "engine/platform/Haptics.h"
#include "engine/tween/Tween.h"

void BoxingObstacle::OnShow() {
    Obstacle::OnShow();
    // The target snaps back while the button takes half a second to rise.
    if (target_TF) target_TF->SetLocalPosition(targetStartPos);
    if (button_TF) rt::Tween::LocalMoveY(button_TF.get(), 0.0f, kButtonSeconds);
}

bool BoxingObstacle::AffectPlayer(PlayerEntity* player) {
    (void)player;
    rt::Haptics::Play(rt::HapticKind::Warning);
    if (button_TF) rt::Tween::LocalMoveY(button_TF.get(), kButtonDepth, kButtonSeconds);
    if (target_TF)
        rt::Tween::LocalMove(target_TF.get(), targetEndPos, punchDuration).SetEase(rt::Ease::OutBounce);
    return false;
}
