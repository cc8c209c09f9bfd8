#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

// The glass wall behind the boss: it shatters when the thrown boss crashes
// through it, and ignores everyone else.
class Gate final : public rt::Component {
public:
    // The blast centre sits this far above the gate, so pieces fly up and out.
    static constexpr float kBlastHeight = 15.0f;

    // The glass pieces, kinematic until the gate breaks.
    std::vector<rt::Ref<rt::Rigidbody>> fragmentsList;
    float explosionForce = 0.0f;
    float explosionRadius = 0.0f;

    Gate() { SkipPerFrameHooks(); }

    void Explode();

protected:
    void TriggerEntered(rt::Component& other) override;
};
