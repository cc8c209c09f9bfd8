#pragma once

#include "engine/tween/Sequence.h"
#include "game/runner/Obstacle.h"

#include <glm/vec3.hpp>

// A spinning saw that runs to and fro in its slot. The saw itself kills
// nobody here; the blade carries a killing kind of its own in the template.
class SawBladeObstacle final : public Obstacle {
public:
    // The blade rides this high in its slot.
    static constexpr float kBladeHeight = 0.5f;

    rt::Ref<rt::Transform> rangeTarget;
    float rangeValue = 0.0f;
    float rangeFactor = 1.0f;
    rt::Ref<rt::Transform> sawTarget;
    glm::vec3 rotateValue{0.0f};
    float rotateTimes = 1.0f;
    float delay = 0.0f;
    float moveSpeed = 1.0f;
    rt::Tween rotateTween;
    rt::Sequence moveSequence;

    void OnShow() override;
};
