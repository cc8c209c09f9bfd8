#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/PoolElement.h"
#include "game/runner/ObstacleLocation.h"

#include <vector>

class PlayerEntity;

// Something on the road that thins out the crowd. Its colliders are
// triggers tagged "Obstacle"; a controlled member that touches one calls
// AffectPlayer. One rule decides life and death everywhere: a member that
// can die (PlayerEntity::CanDead) is killed by the killing kinds, one that
// cannot smashes the obstacle, which bursts and vanishes.
class Obstacle : public PoolElement {
public:
    // The smash burst rises this far above the member's feet.
    static constexpr float kSmashEffectHeight = 1.0f;

    rt::Ref<rt::Transform> cachedLocationTransform;
    std::vector<rt::Ref<rt::Collider>> colliderArray;
    std::vector<rt::Ref<rt::MeshRenderer>> meshRendererArray;

    using PoolElement::SetPosition;

    virtual void OnInit() {}
    virtual void OnShow();
    virtual void OnHide() {}
    // On the road (at level load) / off it (road cleared, smashed, used up).
    virtual void OnSpawn();
    virtual void OnDespawn();
    // True exactly when it killed the member.
    virtual bool AffectPlayer(PlayerEntity* player);
    virtual bool UnAffectPlayer(PlayerEntity* player) {
        (void)player;
        return false;
    }
    virtual void SetColliders(bool isActive);
    virtual void SetRenderers(bool isActive) { (void)isActive; }
    virtual void SetLocation(ObstacleLocation location);

protected:
    Obstacle() { SkipPerFrameHooks(); }
    void Created() override { OnInit(); }

    // The killing kinds' rule: a member that can die dies, any other smashes it.
    bool KillOrSmash(PlayerEntity* player);
};
