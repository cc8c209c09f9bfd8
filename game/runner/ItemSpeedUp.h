#pragma once

#include "game/runner/Item.h"

// A speed item: the whole crowd speeds up and smashes what it meets.
class ItemSpeedUp final : public Item {
public:
    void AffectPlayer(PlayerEntity* player) override;
};
