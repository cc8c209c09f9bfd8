#pragma once
#include "engine/core/Prefab.h"
#include "game/data/AccessoryType.h"
#include "game/runner/AnimatorSetData.h"
#include <vector>

// The bodies of the outfit sets SET_0 to SET_12: the body rig with a
// CharacterAnimator at its root, in the set's own colours and with its own
// costume parts (capes, belts, helmets, armour plates...). SET_0 is the
// plain body that takes the crowd's skin.
class OutfitPrefabs {
public:
    static constexpr int kSetCount = 13;
    // The body template of a set ("Outfit_SET_<n>"); null for a value that is no set.
    static const rt::Prefab* Get(AccessoryType set);
    // Every set with its body, SET_0 first: a character's body list.
    static std::vector<AnimatorSetData> SetList();
};
