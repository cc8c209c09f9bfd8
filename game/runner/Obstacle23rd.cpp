/*
 * Lays two flaps flat when shown and rolls them in opposite directions when touched, reporting no
 * kill.
 */
#include "game/runner/Obstacle23rd.h"

#include "engine/tween/Tweens.h"

namespace {
void Lay(const rt::Ref<rt::Transform>& flap) {
    if (!flap) return;
    // A fold still running would go on turning the flap away from its rest position.
    rt::Tweens::Kill(flap.get());
    flap->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Fold(const rt::Ref<rt::Transform>& flap, float roll) {
    if (flap)
        rt::Tween::LocalRotate(flap.get(), glm::vec3(0.0f, 0.0f, roll), Obstacle23rd::kFoldSeconds)
            .SetEase(rt::Ease::OutQuad);
}
}  // namespace

void Obstacle23rd::OnShow() {
    Lay(left_TF);
    Lay(right_TF);
}

bool Obstacle23rd::AffectPlayer(PlayerEntity* player) {
    (void)player;
    Fold(left_TF, 90.0f);
    Fold(right_TF, -90.0f);
    return false;
}
