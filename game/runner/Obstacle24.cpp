/*
 * On the first touch since OnShow, throws the boxes near the member away from it with random
 * impulses; later touches do nothing, and no member is killed.
 */
#include "game/runner/Obstacle24.h"

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "game/foundation/Layers.h"
#include "game/runner/PlayerEntity.h"
#include "game/services/AudioManager.h"

#include <glm/geometric.hpp>

bool Obstacle24::AffectPlayer(PlayerEntity* player) {
    if (isCollided || !player) return false;
    const glm::vec3 from = player->transform().position();
    rt::Physics::Get().OverlapSphere(from, kScatterRadius, Layers::Obstacle24.Mask(), nearby_);
    for (rt::Collider* collider : nearby_) {
        rt::Rigidbody* body = collider->attachedRigidbody();
        if (!body) continue;
        const glm::vec3 away = collider->transform().position() - from;
        const float length = glm::length(away);
        // A box centred on the member has no direction to flee in, and dividing by a zero length
        // would give NaN, so it goes straight up.
        const glm::vec3 direction = length > 1e-5f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
        body->AddForce(direction * (kImpulseUnit * static_cast<float>(rt::Random::Range(1, 10))),
                       rt::ForceMode::Impulse);
    }
    isCollided = true;
    AudioManager::Instance()->PlayOnceShot(AudioType::OBSTACLE_24);
    rt::Haptics::Play(rt::HapticKind::HeavyImpact);
    return false;
}
