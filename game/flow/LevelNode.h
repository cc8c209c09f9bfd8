#pragma once

#include "engine/core/Object.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/PoolElement.h"

// One level of the level indicator: a number, or the boss picture on every fifth level.
class LevelNode final : public PoolElement {
public:
    static constexpr float kCurrentScale = 1.25f;
    static constexpr glm::vec4 kCurrentColor{1.0f, 0.92f, 0.016f, 1.0f};
    static constexpr glm::vec4 kOtherColor{1.0f, 1.0f, 1.0f, 1.0f};

    rt::SpriteId normalSprite = rt::kWhiteSprite;
    rt::SpriteId bossSprite = rt::kWhiteSprite;
    rt::Ref<rt::UiImage> imageNode;
    rt::Ref<rt::Text> tmpLevel;

    LevelNode() { SkipPerFrameHooks(); }

    void Initiate(int level, bool isCurrentLevel);
};
