#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routines.h"
#include "game/flow/CameraFraming.h"
#include "game/flow/ILevelHandler.h"
#include "game/foundation/PoolType.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <climits>
#include <string>
#include <string_view>

class BonusArea;
class Boss;
class CameraController;
class GameManager;
class Player;
class PlayerEntity;
class ScreenFight;

// The end of a normal level: the crowd gathers into its leader, which grows
// with the crowd, leaps onto the stage and fights the boss tap by tap. The
// crowd's size sets the damage per tap, the taps to the finishing blow, how
// far the beaten boss flies over the bonus cubes and where their numbers
// start. The health bars and the verdicts live in ScreenFight.
class FightController : public rt::Component, public ILevelHandler {
public:
    static constexpr float kDefaultBossDamage = 0.1f;
    // Taps closer together than this (real time) are ignored.
    static constexpr float kTapCoolDown = 0.35f;
    // Real seconds after the duel opens before the boss attacks unprovoked.
    static constexpr float kBossStartDelay = 3.0f;
    // Game seconds between the boss's attacks.
    static constexpr float kBossAttackInterval = 0.5f;

    // Set on the scene.
    rt::Ref<rt::Transform> player_TF;
    rt::Ref<rt::Transform> cameraHolder;
    rt::Ref<BonusArea> bonusArea;
    const rt::Prefab* bossTemplate = nullptr;
    float bossDamage = kDefaultBossDamage;

    // Run-time state.
    rt::Ref<GameManager> gameManager;
    rt::Ref<CameraController> cameraController;
    rt::Ref<ScreenFight> screenFight;
    rt::Ref<Player> playerControl;
    rt::Ref<PlayerEntity> entity;
    rt::Ref<Boss> boss;
    int entityRemained = 0;
    float hpPercentage = 0.0f;
    int hitRequired = INT_MAX;
    int hitCount = 0;
    float power = 0.0f;
    bool canChaseBoss = false;
    bool canFight = false;
    bool coolDown = false;
    bool isDelayedAttack = false;
    bool isFirstGrounded = false;
    bool isBossDead = false;
    bool isPlayerDead = false;
    bool isBossLastHit = false;
    rt::RoutineHandle bossAttackRoutine;

    // The crowd-size rules, for a crowd of n (the leader included).
    static float HpPercentageFor(int crowd);
    static int HitRequiredFor(float hpPercentage);
    static float PowerFor(int crowd) { return static_cast<float>(crowd) * 0.5f; }
    static glm::vec3 ThrowForceFor(float power);
    static float LeaderScaleFor(int crowd);
    static int BonusFromValueFor(int crowd);
    // 1 and 2 alternate; the tap numbered hitRequired throws the special.
    static int AttackFor(int hitCount, int hitRequired);

    // The fight sequence for the member that reached the merge line first.
    void Initiate(PlayerEntity* fighter);

    void OnLevelLoad(int level) override;
    void OnLevelStart(int level) override { (void)level; }
    void OnLevelComplete(int level) override { (void)level; }
    void OnLevelSuccess(int level) override { (void)level; }
    void OnLevelFail(int level) override { (void)level; }

    void OnPlayerDeadHandler();
    void OnBossLastHitHandler();
    void OnBossDeadHandler();
    void OnAnimationEventHandler(int animationHash, std::string_view animationEvent);
    void OnGroundedHandler(rt::Transform* bonusCubeTF);

    void BossAttack(float delay);
    void StopBossAttack();
    float GetHpPercentage() const;
    void DestroyBoss();

    // The merge's numbers for a crowd of n: entityRemained, hpPercentage,
    // hitRequired, power.
    void ApplyCrowdSize(int crowd);
    // The duel opens (the leader stands on the stage, the camera is in its
    // fight pose): boss in guard, bars shown, taps accepted, boss timer set.
    void OnFightStart();
    // Where the leader lands to face the boss: the stage's fighter spot, but
    // never further from the boss than the taller fighter's reach, so the
    // punches of both sides land where they are thrown.
    glm::vec3 FightSpot() const;
    // The two fighters as the camera must hold them, at their present sizes,
    // and the leader's power over its head.
    std::array<CameraFraming::Sphere, 3> FighterSpheres() const;
    // The power the crowd gave its leader, as shown over it: the share of
    // the boss's bar that one punch takes, in whole percent.
    int PowerPercent() const;

protected:
    void Created() override;
    void Frame() override;

private:
    rt::Routine I_WaitForScreen();
    rt::Routine I_BossAttack(float delay);
    void ResetFight(PlayerEntity* fighter);
    void RunToStage();
    void Merge();
    void AfterMerge(int crowd);
    void Approach();
    void JumpToStage();
    void OnLanded();
    void Tap();
    void ShowLandedHit();
    void HideCrowdCounter();
    void ThrowBoss(const glm::vec3& force);
    void LandingImpact();
    void KnockDownPlayer(const glm::vec3& lyingAt, float height);
    void ShowBeatenLeader(const glm::vec3& lyingAt, float height);
    bool IsBonusLevel() const;
    int CurrentLevelId() const;
    // Spawns a pooled effect for `lifetime` real seconds, tinted when `tint` is given (alpha > 0).
    rt::Transform* SpawnEffect(PoolType poolType, const glm::vec3& position, const glm::vec3& euler, float lifetime,
                               const glm::vec4& tint = glm::vec4(0.0f));
};
