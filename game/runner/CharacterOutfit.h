/*
 * Declares a component that links a character to the one hat it has on.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

class Character;

// The hat a character wears.
class CharacterOutfit : public rt::Component {
public:
    rt::Ref<Character> character;
    // Null while no hat is held; DestroyHat clears it and ChangeHat replaces it.
    rt::Ref<rt::Transform> currentHat;

    CharacterOutfit() { SkipPerFrameHooks(); }

    void OnInit(Character* owner);
    void ChangeHat(const rt::Prefab* hatTemplate, rt::Transform* parent);
    void DestroyHat();
};
