#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/fight/CharacterWeaponPosition.h"

// Three mounts (left hand, right hand, mouth) where weapons are attached and
// from which they go back to the object pool.
class CharacterWeapon : public rt::Component {
public:
    rt::Ref<rt::Transform> cachedLeftWeaponTransform;
    rt::Ref<rt::Transform> cachedRightWeaponTransform;
    rt::Ref<rt::Transform> cachedMouthWeaponTransform;
    rt::Ref<rt::Transform> leftWeapon;
    rt::Ref<rt::Transform> rightWeapon;
    rt::Ref<rt::Transform> mouthWeapon;

    CharacterWeapon() { SkipPerFrameHooks(); }

    rt::Transform* CachedRightWeaponTransform() const { return cachedRightWeaponTransform.get(); }
    void SetCachedRightWeaponTransform(rt::Transform* value) { cachedRightWeaponTransform = value; }
    rt::Transform* LeftWeapon() const { return leftWeapon.get(); }
    void SetLeftWeapon(rt::Transform* value) { leftWeapon = value; }
    rt::Transform* RightWeapon() const { return rightWeapon.get(); }
    void SetRightWeapon(rt::Transform* value) { rightWeapon = value; }
    rt::Transform* MouthWeapon() const { return mouthWeapon.get(); }
    void SetMouthWeapon(rt::Transform* value) { mouthWeapon = value; }

    // Hangs `weapon` on the mount (None: left where it is) and puts it in the
    // mount's grip pose: at the mount, tipped -90 degrees about x, scale one.
    void AddWeapon(CharacterWeaponPosition weaponType, rt::Transform* weapon);
    void RemoveWeapon(CharacterWeaponPosition weaponType);
    // Left, then right, then mouth.
    void RemoveAllWeapons();

private:
    static void Despawn(rt::Ref<rt::Transform>& weapon);
};
