/*
 * Turns contact with Bonus-tagged objects into a landed flag, a callback and a light haptic tap,
 * with Reset and Disable switching the collider on and off around the flight.
 */
#include "game/fight/BossCollisionController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "game/foundation/Tags.h"

void BossCollisionController::Reset() {
    isOnGrounded = false;
    if (coll) coll->SetEnabled(true);
}

void BossCollisionController::Disable() {
    if (coll) coll->SetEnabled(false);
}

void BossCollisionController::TriggerEntered(rt::Component& otherCollider) {
    if (!otherCollider.gameObject().CompareTag(Tags::Bonus)) return;
    // Set before the callback, so a handler already sees the boss as landed.
    isOnGrounded = true;
    if (OnGrounded) OnGrounded(&otherCollider.transform());
    rt::Haptics::Play(rt::HapticKind::LightImpact);
}
