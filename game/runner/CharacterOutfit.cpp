/*
 * Puts a hat on a character and takes it off, holding one at a time.
 */
#include "game/runner/CharacterOutfit.h"
#include "engine/core/GameObject.h"
#include "game/runner/Character.h"

void CharacterOutfit::OnInit(Character* owner) { character = owner; }

void CharacterOutfit::ChangeHat(const rt::Prefab* hatTemplate, rt::Transform* parent) {
    // Runs before the template is checked, so passing null simply removes the hat.
    DestroyHat();
    if (!hatTemplate) return;
    rt::GameObject* hat = hatTemplate->Instantiate(parent);
    currentHat = hat ? &hat->transform() : nullptr;
}

void CharacterOutfit::DestroyHat() {
    if (currentHat) rt::GameObject::Destroy(&currentHat->gameObject());
    currentHat.reset();
}
