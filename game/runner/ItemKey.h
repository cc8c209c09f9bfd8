#pragma once

#include "game/runner/Item.h"

// The level's key: one more of the three that open the key box.
class ItemKey final : public Item {
public:
    static constexpr float kRiseHeight = 6.0f;
    static constexpr float kRiseSeconds = 0.5f;
    // It turns on the spot so it reads as a key from any side.
    static constexpr float kSpinSeconds = 1.5f;
    // Taken, it swells as it rises away.
    static constexpr float kTakenScale = 1.6f;
    // The height of the key's shape above the item's foot.
    static constexpr float kShapeHeight = 1.4f;

    bool isCollided = false;

    void OnShow() override;
    void AffectPlayer(PlayerEntity* player) override;
};
