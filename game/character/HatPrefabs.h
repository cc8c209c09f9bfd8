#pragma once
#include "engine/core/Prefab.h"
#include "game/data/AccessoryType.h"
#include <string_view>

// The hat models H1 to H19, each a small hierarchy of procedural shapes
// sitting on the head's hat mount (the mount is the top of the head; one
// unit is about the head's width and a half).
class HatPrefabs {
public:
    // The template of a hat type; null for HAT (no hat) and outfit sets.
    static const rt::Prefab* Get(AccessoryType type);
    // By model name as the accessory table writes it ("Hat_H7"); null for
    // any other name. Set-up code: it compares names.
    static const rt::Prefab* Find(std::string_view model);
};
