#pragma once

#include "engine/physics/Rigidbody.h"
#include "game/runner/StaticObstacle.h"

#include <vector>

// A pile of light boxes that scatter when the crowd runs into it; it hurts nobody.
class Obstacle24 final : public StaticObstacle {
public:
    static constexpr float kScatterRadius = 5.0f;
    static constexpr float kForceUnit = 2e-5f;

    std::vector<rt::Ref<rt::Rigidbody>> rigidbodyArray;
    bool isCollided = false;

    void OnShow() override { isCollided = false; }
    bool AffectPlayer(PlayerEntity* player) override;

private:
    std::vector<rt::Collider*> nearby_;
};
