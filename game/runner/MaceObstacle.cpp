#include "game/runner/MaceObstacle.h"

#include "engine/tween/Tweens.h"

namespace {
void Rest(const rt::Ref<rt::Transform>& mace) {
    if (!mace) return;
    rt::Tweens::Kill(mace.get());
    mace->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Beyond 360, so each mace takes its own way down: the left one over +z, the right one over -z.
void Swing(const rt::Ref<rt::Transform>& mace, float roll) {
    if (mace)
        rt::Tween::LocalRotate(mace.get(), glm::vec3(0.0f, 0.0f, roll), MaceObstacle::kSwingSeconds,
                               rt::RotateMode::FastBeyond360)
            .SetEase(rt::Ease::InQuart);
}
}  // namespace

void MaceObstacle::OnShow() {
    if (buttonCollider) buttonCollider->SetEnabled(true);
    Rest(left_Mace_TF);
    Rest(right_Mace_TF);
}

bool MaceObstacle::AffectPlayer(PlayerEntity* player) {
    (void)player;
    if (buttonCollider) buttonCollider->SetEnabled(false);
    Swing(left_Mace_TF, 180.0f);
    Swing(right_Mace_TF, -180.0f);
    return false;
}
