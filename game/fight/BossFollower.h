#pragma once

#include "engine/core/Component.h"

// The holder the camera rig hangs under while the beaten boss flies over the
// bonus cubes: it trails the boss's collision body, never dipping below the
// road, so the view follows the flight and settles where the boss lands.
class BossFollower : public rt::Component {
public:
    float followSpeed = 6.0f;

protected:
    void AfterFrame() override;
};
