/*
 * Shatters a glass wall when something on the Boss layer enters its trigger: the listed pieces are
 * released to physics, then given a random twist and a blast.
 */
#include "game/runner/Gate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/foundation/Layers.h"
#include "game/services/AudioManager.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace {
// A rotation drawn uniformly over all orientations (Shoemake's method).
glm::quat RandomRotation() {
    const float u1 = rt::Random::Value();
    const float u2 = rt::Random::Value() * glm::two_pi<float>();
    const float u3 = rt::Random::Value() * glm::two_pi<float>();
    // The squares of a and b add up to 1, so the quaternion has unit length: u1 = 0.36 gives a =
    // 0.8 and b = 0.6.
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3));
}
}  // namespace

void Gate::Explode() {
    AudioManager::Instance()->PlayOnceShot(AudioType::SFX_GLASS);
    const glm::vec3 blastCentre = transform().position() + glm::vec3(0.0f, kBlastHeight, 0.0f);
    for (const rt::Ref<rt::Rigidbody>& fragment : fragmentsList) {
        if (!fragment) continue;
        // Forces do not move a kinematic body, so each piece is freed before it is pushed.
        fragment->SetIsKinematic(false);
        fragment->AddTorque(rt::rotation::ToEuler(RandomRotation()), rt::ForceMode::Force);
        fragment->AddExplosionForce(explosionForce, blastCentre, explosionRadius);
    }
}

void Gate::TriggerEntered(rt::Component& other) {
    if (other.gameObject().layer() == Layers::Boss.Get()) Explode();
}
