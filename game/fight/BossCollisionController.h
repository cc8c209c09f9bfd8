#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

#include <functional>

// The thrown boss's landing detector: a trigger that reports every contact
// with a "Bonus" surface.
class BossCollisionController : public rt::Component {
public:
    rt::Ref<rt::Collider> coll;
    bool isOnGrounded = false;
    // Assigned by the boss fight; called with the landing surface's transform.
    std::function<void(rt::Transform*)> OnGrounded;

    BossCollisionController() { SkipPerFrameHooks(); }

    void Reset();
    void Disable();

protected:
    void TriggerEntered(rt::Component& otherCollider) override;
};
