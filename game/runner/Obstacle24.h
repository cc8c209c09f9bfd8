#pragma once

#include "engine/physics/Rigidbody.h"
#include "game/runner/StaticObstacle.h"

#include <vector>

// A pile of light boxes that scatter when the crowd runs into it; it hurts nobody.
class Obstacle24 final : public StaticObstacle {
public:
    static constexpr float kScatterRadius = 5.0f;
    // One box's push is n of these, n from 1 to 9, as one impulse: on a box of
    // a kilogram that is 1.5 to 13.5 metres a second, a scatter that reads on
    // screen (a force of 2e-5 n for one physics step moved nothing to see).
    static constexpr float kImpulseUnit = 1.5f;

    std::vector<rt::Ref<rt::Rigidbody>> rigidbodyArray;
    bool isCollided = false;

    void OnShow() override { isCollided = false; }
    bool AffectPlayer(PlayerEntity* player) override;

private:
    std::vector<rt::Collider*> nearby_;
};
