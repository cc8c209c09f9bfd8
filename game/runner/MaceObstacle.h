#pragma once

#include "game/runner/BoxingObstacle.h"

// A button between two maces: stepping on it swings both down onto the road.
class MaceObstacle final : public BoxingObstacle {
public:
    static constexpr float kSwingSeconds = 1.0f;

    rt::Ref<rt::Collider> buttonCollider;
    rt::Ref<rt::Transform> left_Mace_TF;
    rt::Ref<rt::Transform> right_Mace_TF;

    void OnShow() override;
    bool AffectPlayer(PlayerEntity* player) override;
};
