#pragma once

#include "engine/tween/Tween.h"
#include "game/runner/Obstacle.h"

#include <glm/vec3.hpp>

// A bar, hammer or cross that turns for ever; it kills. The obstacle layer
// starts neighbours at different points of their loops (SetPosition).
class RotateOstacle final : public Obstacle {
public:
    rt::Ref<rt::Transform> rotateTarget;
    glm::vec3 rotateStartValue{0.0f};
    glm::vec3 rotateEndValue{0.0f};
    float rotateTimes = 1.0f;
    float delay = 0.0f;
    rt::RotateMode rotateMode = rt::RotateMode::Fast;
    rt::LoopType loopType = rt::LoopType::Restart;
    rt::Tween rotateTween;

    using Obstacle::SetPosition;

    void OnShow() override;
    bool AffectPlayer(PlayerEntity* player) override { return KillOrSmash(player); }
    // Restarts the turn and jumps `position` seconds into its looping run.
    void SetPosition(float position);
};
