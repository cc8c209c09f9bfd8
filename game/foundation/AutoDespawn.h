#pragma once

#include "game/foundation/PoolElement.h"

// A one-shot effect: gives itself back `timeLife` seconds (real time) after
// each spawn.
class AutoDespawn : public PoolElement {
public:
    float timeLife = 0.2f;

protected:
    void Enabled() override;
};
