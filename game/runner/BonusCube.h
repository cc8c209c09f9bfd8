#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/foundation/PoolElement.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// One numbered cube of the bonus runway: the thrown boss colours it as it
// slides over, and its multiplier becomes the level's coin factor.
class BonusCube final : public PoolElement {
public:
    static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kGreen{0.30f, 0.85f, 0.35f, 1.0f};
    static constexpr float kColorSeconds = 0.25f;
    static constexpr float kConfettiSeconds = 7.0f;

    glm::vec3 size{1.0f};
    float stepValue = 0.1f;
    rt::Ref<rt::WorldText> tmpValue;
    rt::Ref<rt::Transform> cube;
    rt::Ref<rt::MeshRenderer> cubeRenderer;
    rt::Ref<rt::Transform> viewTF;
    float value = 0.0f;
    bool isColored = false;

    BonusCube() { SkipPerFrameHooks(); }

    // The cube at place `order` of a row starting at `fromValue`: value, label, white.
    void Initiate(float order, int cubeAmount, int fromValue);

protected:
    void TriggerEntered(rt::Component& other) override;
};
