#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

// The stage of the boss fight ("FightStage"): a boxing ring on the road,
// placed at the road's stage point (the foot of its steps) and reaching
// forward along +z. Its top is the fighters' floor, 1.5 above the road,
// with corner posts and ropes; the ring is solid, so a thrown figure that
// falls back onto it lands.
class FightStage {
public:
    static constexpr float kHeight = 1.5f;
    static constexpr float kWidth = 14.0f;
    static constexpr float kLength = 18.0f;
    static constexpr float kStepDepth = 2.0f;

    static const rt::Prefab& Template();
    static rt::GameObject* Build(rt::Transform* parent);
};
