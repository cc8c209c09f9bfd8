/*
 * Switches a pickup on and off together with its collider, and hands it back to the pool when it
 * is taken.
 */
#include "game/runner/Item.h"

#include "engine/core/GameObject.h"
#include "game/foundation/PoolManager.h"

void Item::SetColliderEnabled(bool enabled) {
    if (cachedCollider) cachedCollider->SetEnabled(enabled);
}

void Item::OnShow() {
    SetColliderEnabled(true);
    gameObject().SetActive(true);
}

void Item::OnHide() {
    SetColliderEnabled(false);
    gameObject().SetActive(false);
}

void Item::TakeAway() { PoolManager::Instance()->DespawnObject(&transform()); }
