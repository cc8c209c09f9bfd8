#pragma once

#include "game/runner/Item.h"

// A jump pad: throws every controlled member that touches it; it stays.
class ItemJump final : public Item {
public:
    bool isTriggered = false;

    void OnShow() override;
    void AffectPlayer(PlayerEntity* player) override;
};
