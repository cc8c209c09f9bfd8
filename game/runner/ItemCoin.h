#pragma once

#include "game/runner/Item.h"

// A spinning gold coin: 5 gold the moment a crowd member runs through it.
class ItemCoin final : public Item {
public:
    static constexpr int kGold = 5;
    static constexpr float kSpinSeconds = 1.5f;

    bool isTriggered = false;

    void OnShow() override;
    void AffectPlayer(PlayerEntity* player) override;
};
