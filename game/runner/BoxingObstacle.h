#pragma once

#include "game/runner/Obstacle.h"

#include <glm/vec3.hpp>

// A button on the road: stepping on it fires a punch from the side. The
// contact only starts the mechanism; the glove kills through a killing kind
// of its own in the template.
class BoxingObstacle : public Obstacle {
public:
    static constexpr float kButtonSeconds = 0.5f;
    static constexpr float kButtonDepth = -1.0f;

    glm::vec3 targetStartPos{0.0f};
    glm::vec3 targetEndPos{0.0f};
    rt::Ref<rt::Transform> button_TF;
    rt::Ref<rt::Transform> target_TF;
    float punchDuration = 0.5f;

    void OnShow() override;
    bool AffectPlayer(PlayerEntity* player) override;
};
