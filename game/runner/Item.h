#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/foundation/PoolElement.h"

class PlayerEntity;

// A pickup on the road (coin, key, jump pad, speed item): a trigger tagged
// "Item" that a controlled crowd member reports touching.
class Item : public PoolElement {
public:
    rt::Ref<rt::Collider> cachedCollider;

    rt::Collider* CachedCollider() const { return cachedCollider.get(); }
    void SetCachedCollider(rt::Collider* value) { cachedCollider = value; }

    virtual void OnInit() {}
    // On the road and takeable.
    virtual void OnShow();
    // Off the road.
    virtual void OnHide();
    // What the pickup does to the member that touched it.
    virtual void AffectPlayer(PlayerEntity* player) { (void)player; }

    void OnSpawned() override { OnShow(); }
    void OnDespawned() override { OnHide(); }

protected:
    Item() { SkipPerFrameHooks(); }
    void Created() override { OnInit(); }
    void Enabled() override { SetColliderEnabled(true); }

    // The item as a whole leaves the road (back to the pool when it came from one).
    void TakeAway();

private:
    void SetColliderEnabled(bool enabled);
};
