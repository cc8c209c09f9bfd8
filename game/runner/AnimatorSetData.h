#pragma once
#include "engine/core/Prefab.h"
#include "game/data/AccessoryType.h"

// One row of a character's body list: the body template worn for an outfit set.
struct AnimatorSetData {
    AccessoryType setType = AccessoryType::SET_0;
    const rt::Prefab* characterAnimator = nullptr;
};
