#pragma once

#include "engine/tween/Sequence.h"
#include "game/runner/Obstacle.h"

// A ball or block that hops on the spot and squashes as it lands; it kills.
class BounceObstacle final : public Obstacle {
public:
    rt::Ref<rt::Transform> bounceTarget;
    float bounceHeight = 0.0f;
    float bounceTimes = 0.0f;
    float bounceScale = 0.0f;
    float bounceScaleTimes = 0.0f;
    rt::Sequence bounceSequence;

    void OnShow() override;
    bool AffectPlayer(PlayerEntity* player) override { return KillOrSmash(player); }
};
