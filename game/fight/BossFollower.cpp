/*
 * Eases this object toward the boss's collision body, found afresh through the game manager on
 * each call.
 */
#include "game/fight/BossFollower.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/fight/Boss.h"
#include "game/fight/FightController.h"
#include "game/flow/GameManager.h"

#include <algorithm>

void BossFollower::AfterFrame() {
    const FightController* fight = GameManager::Instance()->fightController.get();
    const Boss* boss = fight ? fight->boss.get() : nullptr;
    const rt::Transform* body = boss ? boss->bossCollisionTF.get() : nullptr;
    if (!body) return;
    glm::vec3 target = body->position();
    target.y = std::max(target.y, 0.0f);
    const glm::vec3 here = transform().position();
    // Unscaled time keeps the pace in slow motion. At speed 6 a 0.02 s frame closes 0.12 of the
    // gap; the clamp prevents overshoot on long frames.
    const float blend = std::clamp(rt::Time::unscaledDeltaTime() * followSpeed, 0.0f, 1.0f);
    transform().SetPosition(here + (target - here) * blend);
}
