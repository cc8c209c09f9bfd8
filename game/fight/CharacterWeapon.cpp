/*
 * Attaches weapons to a character's mounts and gives them back to the pool. AddWeapon records the
 * weapon in the slot of its mount, and the removal methods rely on that slot to know what to
 * despawn.
 */
#include "game/fight/CharacterWeapon.h"

#include "game/foundation/PoolManager.h"

// Overwrites the slot without despawning what it held, so empty an occupied mount with
// RemoveWeapon first.
void CharacterWeapon::AddWeapon(CharacterWeaponPosition weaponType, rt::Transform* weapon) {
    if (!weapon) return;
    switch (weaponType) {
        case CharacterWeaponPosition::Left:
            weapon->SetParent(cachedLeftWeaponTransform.get());
            leftWeapon = weapon;
            break;
        case CharacterWeaponPosition::Right:
            weapon->SetParent(cachedRightWeaponTransform.get());
            rightWeapon = weapon;
            break;
        case CharacterWeaponPosition::Mouth:
            weapon->SetParent(cachedMouthWeaponTransform.get());
            mouthWeapon = weapon;
            break;
        case CharacterWeaponPosition::None: break;
    }
    // Set after the parenting, since these values are relative to the mount. For None they apply
    // under the weapon's existing parent.
    weapon->SetLocalPosition(glm::vec3(0.0f));
    weapon->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    weapon->SetLocalScale(glm::vec3(1.0f));
}

void CharacterWeapon::RemoveWeapon(CharacterWeaponPosition weaponType) {
    switch (weaponType) {
        case CharacterWeaponPosition::Left: Despawn(leftWeapon); break;
        case CharacterWeaponPosition::Right: Despawn(rightWeapon); break;
        case CharacterWeaponPosition::Mouth: Despawn(mouthWeapon); break;
        case CharacterWeaponPosition::None: break;
    }
}

void CharacterWeapon::RemoveAllWeapons() {
    Despawn(leftWeapon);
    Despawn(rightWeapon);
    Despawn(mouthWeapon);
}

// Takes the slot by reference so that the reset clears the member itself.
void CharacterWeapon::Despawn(rt::Ref<rt::Transform>& weapon) {
    if (!weapon) return;
    PoolManager::Instance()->DespawnObject(weapon.get());
    // Handed back: the slot no longer holds it, so a second removal does nothing.
    weapon.reset();
}
