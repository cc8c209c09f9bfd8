#pragma once

#include "game/runner/Item.h"

// The level's key: one more of the three that open the key box.
class ItemKey final : public Item {
public:
    static constexpr float kRiseHeight = 6.0f;
    static constexpr float kRiseSeconds = 0.5f;

    bool isCollided = false;

    void OnShow() override;
    void AffectPlayer(PlayerEntity* player) override;
};
