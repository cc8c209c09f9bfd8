#pragma once

#include "game/runner/BoxingObstacle.h"

// A patch of thorns that starts pumping up and down once touched.
class ThornObstacle final : public BoxingObstacle {
public:
    static constexpr float kPumpSeconds = 1.0f;

    bool isTriggered = false;

    void OnShow() override;
    bool AffectPlayer(PlayerEntity* player) override;
};
