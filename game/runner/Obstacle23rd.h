#pragma once

#include "game/runner/BoxingObstacle.h"

// Two flaps lying on both sides of the road that fold up when touched.
class Obstacle23rd final : public BoxingObstacle {
public:
    static constexpr float kFoldSeconds = 1.0f;

    rt::Ref<rt::Transform> left_TF;
    rt::Ref<rt::Transform> right_TF;

    void OnShow() override;
    bool AffectPlayer(PlayerEntity* player) override;
};
