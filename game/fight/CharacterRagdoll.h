#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

#include <glm/vec3.hpp>

#include <vector>

// Switches a rigged model between animated (bones follow the animator,
// bodies kinematic and out of the collisions) and simulated (the bones fall
// and tumble on their joints), and throws it.
class CharacterRagdoll : public rt::Component {
public:
    rt::Ref<rt::Animator> cachedAnimator;
    std::vector<rt::Ref<rt::Rigidbody>> cachedRigidbodyArray;
    std::vector<rt::Ref<rt::Collider>> cachedColliderArray;
    std::vector<rt::Ref<rt::CharacterJoint>> cachedCharacterJointArray;
    std::vector<rt::Ref<rt::MeshRenderer>> cachedSkinnedMeshRendererArray;

    // Seconds of real time between Force and the throw.
    static constexpr float kForceDelay = 0.2f;
    // Spin given to every bone as it is thrown, on each axis.
    static constexpr float kThrowTorque = 1000.0f;

    CharacterRagdoll() { SkipPerFrameHooks(); }

    // Template authoring: fills each array that is still empty with every
    // component of its kind on this object and below it.
    void OnValidate();

    void Activate();
    void Deactivate();
    // 0.2 s later in real time (slow motion or a stopped clock do not delay
    // it): goes limp and every bone flies with `force` as its velocity.
    void Force(const glm::vec3& force);
};
