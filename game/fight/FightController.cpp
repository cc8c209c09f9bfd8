/*
 * Runs the duel with the boss as a chain of callbacks, from a crowd merging into one leader to a
 * won or lost level. A level load puts up the boss; Initiate then leads through RunToStage, Merge,
 * Approach, JumpToStage and OnLanded to OnFightStart. Taps seen in Frame strike the boss, while a
 * routine starts the boss's attacks and their animation events hurt the leader. The screen
 * receives the damage of both and calls back with the outcome, and the first death reported
 * decides the level. Delayed calls use the real clock, so slow motion does not stretch them.
 */
#include "game/fight/FightController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataPlayer.h"
#include "game/data/NewDataShop.h"
#include "game/data/NewSkinAsset.h"
#include "game/fight/Boss.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/MapController.h"
#include "game/flow/Road.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/UIManager.h"
#include "game/runner/AnimationEvent.h"
#include "game/runner/AnimationKeyHash.h"
#include "game/runner/BonusArea.h"
#include "game/runner/CharacterAnimation.h"
#include "game/runner/CrowdCounter.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include "game/services/AudioManager.h"
#include "game/services/ColoredParticleSystem.h"
#include "game/ui/ScreenFight.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// glm's quaternion constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// The slow-motion moments of the fight.
constexpr float kSpecialSlowMo = 0.075f;
// How long the scale above is held; the finish below has its own pair, a milder slowdown held for
// longer.
constexpr float kSpecialSlowMoTime = 0.2f;
constexpr float kFinishSlowMo = 0.25f;
constexpr float kFinishSlowMoTime = 0.5f;

// The beaten fighter is knocked back onto the mat and lies there on its
// back, where the camera keeps it in view with the boss over it.
constexpr float kKnockBack = 3.0f;
// The blow starts 0.5 s after the defeat, so the leader lands at 1.1 s, just after the camera's 1
// s move onto it has ended.
constexpr float kKnockTime = 0.6f;
// Seconds the camera takes to settle on the beaten fighter.
constexpr float kBeatenFramingTime = 1.0f;
// The part of its height a figure on its back sinks from its standing pivot.
constexpr float kLyingDrop = 0.3f;
// How far apart the duellists stand, as a part of the taller one's height:
// an arm's length and a body's half depth.
constexpr float kDuelReach = 0.45f;

void Sound(AudioType type) { AudioManager::Instance()->PlayOnceShot(type); }

// The call has no owner and captures nothing, so the pulse does not depend on the controller still
// being there.
void HeavyLater(float seconds) {
    rt::Tweens::DelayedCall(seconds, rt::Clock::Real, [] { rt::Haptics::Play(rt::HapticKind::HeavyImpact); });
}

std::string FormatVector(const glm::vec3& v) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }

}  // namespace

// --- The crowd-size rules (single-precision, as the bars are).

float FightController::HpPercentageFor(int crowd) {
    // Half a percent per member on top of a base of 10 percent: a crowd of 10 gives (5 + 10) *
    // 0.01 = 0.15, and the value reaches its cap of 1 at 180 members.
    return std::clamp((static_cast<float>(crowd) * 0.5f + 10.0f) * 0.01f, 0.0f, 1.0f);
}

// The number of hits of size hp that surely adds up to more than a whole: 0.15 gives 6 + 1 = 7,
// and 7 * 0.15 = 1.05. An exact divisor gets one extra, so 0.25 gives 5. hp must be above zero;
// HpPercentageFor keeps it at 0.1 or more for a crowd of zero or more. As hp is at most 1, the
// result is at least 2.
int FightController::HitRequiredFor(float hp) { return static_cast<int>(1.0f / hp) + 1; }

// Up and forward parts of the boss's flight, each clamped on its own. A power of 3 gives 15 up and
// 30 forward; below 1 both rest at 10, and from 5 on both stay at their caps of 25 and 50.
glm::vec3 FightController::ThrowForceFor(float pow) {
    return {0.0f, std::clamp(5.0f * pow, 10.0f, 25.0f), std::clamp(10.0f * pow, 10.0f, 50.0f)};
}

// Six percent per member: a crowd of 10 gives 1.6. The cap of 3 is reached at 34 members, since 33
// still give 2.98.
float FightController::LeaderScaleFor(int crowd) {
    return std::clamp(1.0f + 0.06f * static_cast<float>(crowd), 1.0f, 3.0f);
}

// The cast drops the half of an odd crowd before 2 is taken off: 10 members give 5 - 2 = 3, while
// 7 give 3 - 2 = 1. Smaller crowds would fall to zero or below, so they are held at 1.
int FightController::BonusFromValueFor(int crowd) {
    return std::max(static_cast<int>(static_cast<float>(crowd) * 0.5f) - 2, 1);
}

// Attacks 1 and 2 alternate until the required hit, which is attack 3. With 7 required the taps
// play 1, 2, 1, 2, 1, 2, 3, and later taps stay on 3.
int FightController::AttackFor(int hits, int required) {
    if (hits >= required) return 3;
    return hits % 2 == 1 ? 1 : 2;
}

float FightController::GetHpPercentage() const { return HpPercentageFor(entityRemained); }

// The order matters: the number of hits is derived from the hpPercentage set just before it. This
// must run before the first tap, because ResetFight leaves hitRequired at INT_MAX and power at
// zero.
void FightController::ApplyCrowdSize(int crowd) {
    entityRemained = crowd;
    hpPercentage = HpPercentageFor(crowd);
    hitRequired = HitRequiredFor(hpPercentage);
    power = PowerFor(crowd);
}

// --- Start-up and level load.

void FightController::Created() { rt::StartRoutine(this, I_WaitForScreen()); }

rt::Routine FightController::I_WaitForScreen() {
    // The screens are initialised by the bootstrap after the scene is built.
    // The screen is taken from the very manager that was asked.
    ScreenFight* screen = nullptr;
    // The lambda writes to a local by reference, which holds because the coroutine's frame keeps
    // that local alive across the wait. A missing manager and a missing screen both mean waiting
    // on.
    co_await rt::WaitUntil{[&screen] {
        const UIManager* ui = rt::Runtime::Get().scenes().FindComponent<UIManager>();
        screen = ui ? ui->GetScreen<ScreenFight>() : nullptr;
        return screen != nullptr;
    }};
    gameManager = GameManager::Instance();
    cameraController = CameraController::Instance();
    screenFight = screen;
    screenFight->OnPlayerDead = [this] { OnPlayerDeadHandler(); };
    screenFight->OnBossLastHit = [this] { OnBossLastHitHandler(); };
    screenFight->OnBossDead = [this] { OnBossDeadHandler(); };
    // Registered last, when the manager, camera and screen callbacks are in place for the level
    // events to use.
    gameManager->AddLevelHandler(this);
}

void FightController::OnLevelLoad(int level) {
    (void)level;
    // The clean-up comes before the early return, so a bonus or castle level, which gets no boss
    // of its own, does not keep the boss or bonus area of the level before.
    if (bonusArea) bonusArea->SetVisible(false);
    DestroyBoss();
    if (!gameManager || IsBonusLevel() || gameManager->IsLevelCastle() || !bossTemplate) return;
    rt::Transform* point = gameManager->GetBossFightTransform();
    // With no boss point in the level the boss is placed at the world origin.
    const glm::vec3 position = point ? point->position() : glm::vec3(0.0f);
    rt::GameObject* made = bossTemplate->Instantiate(position, kIdentity);
    boss = made ? made->GetComponent<Boss>() : nullptr;
    if (!boss) return;
    const DataPlayer* dataPlayer = DataManager::Instance()->GetData<DataPlayer>();
    boss->SetModel(dataPlayer && dataPlayer->Mode() != 0 ? 1 : 0);
    if (boss->bossCollision) boss->bossCollision->OnGrounded = [this](rt::Transform* tf) { OnGroundedHandler(tf); };
    if (boss->animatorHolder) {
        // Clearing first leaves this controller's listener as the sole one, so one attack event
        // cannot deal its damage twice.
        boss->animatorHolder->OnAnimationEvent.RemoveAllListeners();
        boss->animatorHolder->OnAnimationEvent.AddListener(
            [this](int hash, std::string_view name) { OnAnimationEventHandler(hash, name); });
    }
}

void FightController::DestroyBoss() {
    if (boss) rt::GameObject::Destroy(&boss->gameObject());
    // An empty reference is what the rest of the class takes as having no boss; its `boss` tests
    // rely on this.
    boss.reset();
}

// --- The way onto the stage.

void FightController::Initiate(PlayerEntity* fighter) {
    // The reset comes before the null test, so a call without a fighter still clears the last
    // fight's state.
    ResetFight(fighter);
    if (!fighter) return;
    // From here Frame keeps cameraHolder behind the boss, long before the camera is attached to it
    // in ThrowBoss.
    canChaseBoss = true;
    if (rt::Transform* gate = gameManager ? gameManager->GetGateTransform() : nullptr) gate->gameObject().SetActive(true);
    fighter->ChangeAnimation(AnimationKeyHash::RUN_HASH);
    // Sideways and vertical speed are dropped and the forward speed is kept, so the leader runs on
    // straight ahead.
    if (rt::Rigidbody* body = fighter->CachedRigidbody()) body->SetVelocity({0.0f, 0.0f, body->velocity().z});
    RunToStage();
}

void FightController::ResetFight(PlayerEntity* fighter) {
    coolDown = isDelayedAttack = isBossDead = isPlayerDead = isFirstGrounded = false;
    canChaseBoss = canFight = isBossLastHit = false;
    // No hit can count as the finishing one until Merge has worked out the real number from the
    // crowd.
    hitRequired = INT_MAX;
    hitCount = 0;
    power = 0.0f;
    entity = fighter;
    if (fighter) playerControl = fighter->playerControl;
    else playerControl.reset();
}

// Hands the camera from following to riding on player_TF, and merges when its move is done.
// Without a camera the merge happens at once, so the chain to the stage is not broken.
void FightController::RunToStage() {
    if (!cameraController) {
        Merge();
        return;
    }
    cameraController->canFollow = false;
    cameraController->transform().SetParent(player_TF.get());
    const rt::Ref<FightController> self = this;
    cameraController->DoTransformToMerge([self] {
        if (self) self->Merge();
    });
}

void FightController::Merge() {
    FrameworkUtility::Guarded([&] {
        // The size is taken before the list is emptied below and handed to AfterMerge by value,
        // since by then the list holds just the leader. With no playerControl the leader counts as
        // a crowd of one.
        const int crowd = playerControl ? static_cast<int>(playerControl->entitiesList.size()) : 1;
        ApplyCrowdSize(crowd);
        // The whole crowd's number stays over the leader while it gathers.
        if (playerControl && playerControl->crowdCounter) playerControl->crowdCounter->ShowCount(crowd);
        if (playerControl) {
            // Last to first: the leader, merging with itself, stays where it is.
            auto& list = playerControl->entitiesList;
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if (*it) (*it)->Merge(entity.get());
            // The list is rebuilt with the leader alone, so whoever reads it from here on finds
            // one member.
            list.clear();
            playerControl->AddEntity(entity.get());
        } else if (entity) {
            entity->Merge(entity.get());
        }
        // Half a second fits within the 1 s delay that Approach puts before its run, so at normal
        // speed the leader has been resized before it sets off.
        rt::Tweens::DelayedCall(this, 0.5f, rt::Clock::Real, [this, crowd] { AfterMerge(crowd); });
    });
    Approach();
}

void FightController::AfterMerge(int crowd) {
    if (!entity) return;
    FrameworkUtility::Guarded([&] {
        const glm::vec3 at = entity->GetPosition();
        Sound(AudioType::SFX_MERGE);
        SpawnEffect(PoolType::FX_8_2, at + glm::vec3(0.0f, 2.5f, -1.0f), glm::vec3(0.0f), 1.0f);
        rt::Haptics::Play(rt::HapticKind::Success);
        // Where the leader stands then, 0.6 s after the merge.
        rt::Tweens::DelayedCall(this, 0.1f, rt::Clock::Real, [this] {
            // The leader is tested and its position read again, as it may have moved or gone since
            // the outer call.
            if (!entity) return;
            const glm::vec3 leader = entity->GetPosition();
            SpawnEffect(PoolType::FX_8, leader + glm::vec3(0.0f, 3.0f, 2.0f), glm::vec3(0.0f), 2.0f);
        });
        const PlayerEntity* first = playerControl ? playerControl->FirstEntity() : nullptr;
        if (first && first->characterAnimation) entity->ChangeAnimatorSet(first->characterAnimation->currentSet);
        const NewDataShop* shop = DataManager::Instance()->GetData<NewDataShop>();
        // The outfit and hat saved by the shop come first; the game manager's skin is the fallback
        // when there is no shop save.
        if (shop && shop->newShopSave)
            entity->Wear(shop->newShopSave->wornOutfit, shop->newShopSave->wornHat);
        else if (gameManager)
            entity->ChangeSkin(gameManager->SkinData());
        // The factor multiplies the current size, so it must be applied once per merge: a crowd of
        // 10 takes a leader of size 1 to 1.6. FightSpot and the camera spheres read this size
        // later.
        entity->SetSize(entity->GetSize() * LeaderScaleFor(crowd), 1.0f);
        // The number of the crowd becomes the leader's power as it grows.
        if (playerControl && playerControl->crowdCounter) playerControl->crowdCounter->ShowPower(PowerPercent());
        entity->ChangeAnimation(AnimationKeyHash::RUN_HASH);
        rt::Transform* area = gameManager ? gameManager->GetBonusAreaTransform() : nullptr;
        if (bonusArea) bonusArea->Spawn(area ? area->position() : glm::vec3(0.0f), BonusFromValueFor(crowd));
    });
}

// Runs the leader to the stage in a straight line. SetSpeedBased makes the third argument of Move
// a speed, so the run's length in time follows from the distance. With no stage the target is
// where the leader already stands.
void FightController::Approach() {
    if (!entity) return;
    rt::Transform& leader = entity->transform();
    leader.SetRotation(kIdentity);
    rt::Transform* stage = gameManager ? gameManager->GetBossStageTransform() : nullptr;
    const glm::vec3 target = stage ? stage->position() : leader.position();
    const rt::Ref<FightController> self = this;
    rt::Tween::Move(&leader, target, entity->MoveSpeed() * 1.5f)
        .SetSpeedBased()
        .SetEase(rt::Ease::Linear)
        .SetDelay(1.0f)
        .OnStart([self] {
            if (!self || !self->entity) return;
            self->entity->ChangeAnimation(AnimationKeyHash::RUN_HASH);
            self->entity->SetGloves(true);
        })
        .OnComplete([self] {
            if (self) self->JumpToStage();
        });
}

void FightController::JumpToStage() {
    if (!entity) return;
    if (cameraController) cameraController->DoTransformJumpToStage();
    const rt::Ref<FightController> self = this;
    // The landing place is worked out now, after the leader has grown, because the spacing to the
    // boss depends on its size.
    entity->Santo(FightSpot(), [self] {
        if (self) self->OnLanded();
    });
}

void FightController::OnLanded() {
    if (MapController* map = gameManager ? gameManager->GetMap() : nullptr)
        if (map->road) map->road->SetFences(false);
    if (entity) {
        // It stands its ground: the run's speed left in its body would walk it through the boss.
        if (rt::Rigidbody* body = entity->CachedRigidbody()) {
            body->SetVelocity(glm::vec3(0.0f));
            body->SetIsKinematic(true);
        }
        entity->ChangeAnimation(AnimationKeyHash::IDLE_FIGHT_HASH);
    }
    if (!cameraController) {
        OnFightStart();
        return;
    }
    // Undoes the parenting from RunToStage, so the camera's move to the duel view no longer
    // depends on player_TF.
    cameraController->transform().SetParent(nullptr);
    const rt::Ref<FightController> self = this;
    cameraController->DoTransformFight(FighterSpheres(), [self] {
        if (self) self->OnFightStart();
    });
}

void FightController::OnFightStart() {
    if (boss) boss->Idle_Fight();
    UIManager::Instance()->ShowScreen<ScreenFight>();
    // Opens both sides of the duel: Frame accepts taps and the boss's attack loop may run only
    // while this is set.
    canFight = true;
    // The boss opens by itself if the player waits. If a tap has already provoked it, BossAttack
    // replaces the running loop instead of adding a second one.
    rt::Tweens::DelayedCall(this, kBossStartDelay, rt::Clock::Real, [this] {
        isDelayedAttack = true;
        BossAttack(0.0f);
    });
}

// --- The duel.

void FightController::Frame() {
    if (canChaseBoss && cameraHolder && boss && boss->root_TF) {
        const glm::vec3 root = boss->root_TF->position();
        // The holder takes the boss's height and stays 30 units behind it, but keeps x at zero, so
        // a boss flying off sideways does not pull it off the road's centre line.
        cameraHolder->SetPosition({0.0f, root.y, root.z - 30.0f});
    }
    if (canFight && !coolDown && rt::Input::pointerDown()) Tap();
}

// One punch. The cool-down closes before anything else and reopens on a timer, so faster taps are
// dropped rather than queued. The attack is chosen after the count goes up, which makes the first
// tap number 1.
void FightController::Tap() {
    coolDown = true;
    rt::Tweens::DelayedCall(this, kTapCoolDown, rt::Clock::Real, [this] { coolDown = false; });
    ++hitCount;
    const int attack = AttackFor(hitCount, hitRequired);
    // The finishing punch ends the boss's loop first, so no new attack starts from it during the
    // blow.
    if (attack == 3) StopBossAttack();
    // An early first tap wakes the boss before its own start delay is over.
    if (hitCount == 1 && !isDelayedAttack) BossAttack(0.0f);
    if (entity) entity->Attack(attack);
    ShowLandedHit();
    if (screenFight) screenFight->UpdateBoss(hpPercentage);
}

void FightController::ShowLandedHit() {
    Sound(AudioType::SFX_PUNCH);
    rt::Haptics::Play(rt::HapticKind::LightImpact);
    if (!boss) return;
    if (boss->hitFlash) boss->hitFlash->Flash();
    // Sparks on the boss's chest, on the side the punch came from.
    const glm::vec3 at = boss->transform().position();
    // The offsets scale with the boss: at a height of 4 the sparks sit 2.2 up and 1.2 toward the
    // leader, who stands on the lower z side.
    SpawnEffect(PoolType::FX_9, at + glm::vec3(0.0f, 0.55f * boss->standingHeight, -0.3f * boss->standingHeight),
                {0.0f, -90.0f, 0.0f}, 1.0f);
}

glm::vec3 FightController::FightSpot() const {
    const rt::Transform* spot = gameManager ? gameManager->GetPlayerFightTransform() : nullptr;
    glm::vec3 at = spot ? spot->position() : (entity ? entity->GetPosition() : glm::vec3(0.0f));
    if (!boss || !entity) return at;
    const float tallest = std::max(boss->standingHeight, entity->standingHeight * entity->GetSize());
    // Moves the level's spot toward the boss when it is too far for a punch, and never back. With
    // the boss at z 100 and the taller fighter 4 high, the limit is 100 - 0.45 * 4 = 98.2: a spot
    // at 96 becomes 98.2, one at 99 stays.
    at.z = std::max(at.z, boss->transform().position().z - kDuelReach * tallest);
    return at;
}

// The order is fixed: leader, boss, head count; ShowBeatenLeader picks the first two by index. A
// missing boss or counter repeats the leader's sphere, which fills the array without widening the
// view.
std::array<CameraFraming::Sphere, 3> FightController::FighterSpheres() const {
    std::array<CameraFraming::Sphere, 3> spheres{};
    if (entity) spheres[0] = CameraFraming::Figure(entity->GetPosition(), entity->standingHeight * entity->GetSize());
    spheres[1] = boss ? CameraFraming::Figure(boss->transform().position(), boss->standingHeight) : spheres[0];
    spheres[2] = spheres[0];
    if (const CrowdCounter* counter = playerControl ? playerControl->crowdCounter.get() : nullptr)
        spheres[2] = {spheres[0].centre + glm::vec3(0.0f, spheres[0].radius + CrowdCounter::kClearance, 0.0f),
                      counter->HalfWidth()};
    return spheres;
}

// Rounded, not cut off, so a float product a hair under 15 still shows as 15.
int FightController::PowerPercent() const { return static_cast<int>(std::lround(hpPercentage * 100.0f)); }

void FightController::HideCrowdCounter() {
    if (playerControl && playerControl->crowdCounter) playerControl->crowdCounter->Hide();
}

void FightController::BossAttack(float delay) {
    // Stopping the old loop first keeps one attack loop at most, however often this is called.
    StopBossAttack();
    bossAttackRoutine = rt::StartRoutine(this, I_BossAttack(delay));
}

void FightController::StopBossAttack() {
    if (bossAttackRoutine) rt::StopRoutine(bossAttackRoutine);
}

// Starts attacks but deals no damage; that comes when the animation reports its ATTACK_POINT. Both
// flags are read afresh each round, so a switch to the special attack shows at the next one, and a
// closed fight ends the loop after its current wait.
rt::Routine FightController::I_BossAttack(float delay) {
    co_await rt::WaitSeconds{delay};
    while (canFight) {
        if (boss) {
            if (isBossLastHit) boss->AttackSpecial();
            else boss->Attack();
        }
        co_await rt::WaitSeconds{kBossAttackInterval};
    }
}

void FightController::OnAnimationEventHandler(int animationHash, std::string_view animationEvent) {
    (void)animationHash;
    // An attack animation may still be playing when the boss is beaten; its late events must not
    // hurt the leader any more.
    if (isBossDead || animationEvent.empty() || !boss) return;
    const glm::vec3 at = boss->transform().position();
    if (animationEvent == AnimationEvent::ATTACK_SLOW_MO) {
        if (gameManager) gameManager->SetTimeScale(kSpecialSlowMo, kSpecialSlowMoTime);
        SpawnEffect(PoolType::FX_10, at + glm::vec3(0.0f, 5.0f, -12.0f), {0.0f, -90.0f, 0.0f}, 3.0f);
    } else if (animationEvent == AnimationEvent::ATTACK_POINT) {
        if (isBossLastHit && cameraController) cameraController->Shake();
        rt::Haptics::Play(rt::HapticKind::MediumImpact);
        Sound(AudioType::SFX_PUNCH);
        // The blow lands here, in step with the picture. The screen may answer through
        // OnPlayerDead.
        if (screenFight) screenFight->UpdatePlayer(bossDamage);
        SpawnEffect(PoolType::FX_9, at + glm::vec3(0.0f, 3.5f, -6.0f), {0.0f, -90.0f, 0.0f}, 1.0f);
        // The splash takes the main colour of the player's skin, or white when there is none.
        const NewSkinAssetData* skin = gameManager ? gameManager->SkinData() : nullptr;
        if (rt::Transform* splash = SpawnEffect(PoolType::FX_23, at + glm::vec3(0.0f, 3.5f, -10.0f), {0.0f, 90.0f, 0.0f},
                                                2.0f, skin ? skin->mainColor : glm::vec4(1.0f)))
            splash->SetLocalScale(glm::vec3(1.0f));
    }
}

void FightController::OnBossLastHitHandler() {
    rt::Log::Error("OnBossLastHitHandler");
    coolDown = true;
    // The attack loop turns to AttackSpecial from its next round, and the hit of that attack also
    // shakes the camera.
    isBossLastHit = true;
}

// --- Outcomes.

void FightController::OnBossDeadHandler() {
    // Whichever death is reported first wins; the other, or a repeat, is ignored.
    // OnPlayerDeadHandler has the matching test.
    if (isPlayerDead || isBossDead) return;
    isBossDead = true;
    StopBossAttack();
    canFight = false;
    UIManager::Instance()->HideScreen<ScreenFight>();
    HideCrowdCounter();
    if (cameraController) cameraController->canFollow = false;
    // Taken from the crowd's power now and carried by value through the delayed calls to
    // ThrowBoss.
    const glm::vec3 force = ThrowForceFor(power);
    rt::Log::Error("force: {0}", FormatVector(force));
    if (cameraController) cameraController->Zoom(65.0f, 1.0f);
    if (bonusArea) bonusArea->SetVisible(true);
    rt::Tweens::DelayedCall(this, 0.5f, rt::Clock::Real, [this, force] {
        // Timed from the start of the slow motion, not from the throw, and on the real clock, so
        // the slowed game does not put it off.
        rt::Tweens::DelayedCall(this, 1.0f, rt::Clock::Real, [this] { LandingImpact(); });
        if (!gameManager) {
            ThrowBoss(force);
            return;
        }
        const rt::Ref<FightController> self = this;
        gameManager->SetTimeScale(kFinishSlowMo, kFinishSlowMoTime, [self, force] {
            if (self) self->ThrowBoss(force);
        });
    });
}

void FightController::ThrowBoss(const glm::vec3& force) {
    if (boss) boss->Force(force);
    Sound(AudioType::SFX_FLY_AWAY);
    if (!cameraController) return;
    cameraController->Zoom(70.0f, 0.5f);
    // The camera rides on the holder that Frame keeps behind the boss. This works because
    // canChaseBoss stays set until the boss has come to rest in OnGroundedHandler.
    cameraController->transform().SetParent(cameraHolder.get());
    cameraController->DoTransformFollowBoss();
}

void FightController::LandingImpact() {
    Sound(AudioType::SFX_PUNCH);
    if (cameraController) cameraController->Shake();
    rt::Haptics::Play(rt::HapticKind::HeavyImpact);
    // With the pulse just played these make a run of three, a tenth of a second apart.
    HeavyLater(0.1f);
    HeavyLater(0.2f);
}

void FightController::OnGroundedHandler(rt::Transform* bonusCubeTF) {
    (void)bonusCubeTF;
    if (!boss) return;
    const glm::vec3 point = boss->bossCollisionTF ? boss->bossCollisionTF->position() : boss->transform().position();
    SpawnEffect(PoolType::FX_13, {point.x, 3.5f, point.z}, glm::vec3(0.0f), 2.0f, boss->bossVisualData.mainColor);
    // Each contact gets its effect, but the first one alone starts the ending; otherwise a
    // bouncing boss would win the level several times. The win comes 3 + 1 = 4 s after that first
    // contact.
    if (isFirstGrounded) return;
    isFirstGrounded = true;
    rt::Tweens::DelayedCall(this, 3.0f, rt::Clock::Real, [this] {
        if (boss) boss->Disable();
        canChaseBoss = false;
        rt::Tweens::DelayedCall(this, 1.0f, rt::Clock::Real, [this] {
            if (gameManager) gameManager->WinLevel(CurrentLevelId());
        });
    });
}

void FightController::OnPlayerDeadHandler() {
    if (isBossDead || isPlayerDead) return;
    isPlayerDead = true;
    UIManager::Instance()->HideScreen<ScreenFight>();
    HideCrowdCounter();
    StopBossAttack();
    if (boss) boss->Celebrate();
    canFight = false;
    if (!entity) return;
    if (entity->fakeShadow) entity->fakeShadow->SetActive(false);
    // Where the blow will lay the leader: knocked back, on its back, its head
    // still on the mat, clear of the ropes' corner posts.
    const float height = entity->standingHeight * entity->GetSize();
    // For a leader 4 high this is 1.2 down and 3 back. The clamp below keeps z at least 0.5 + 2 =
    // 2.5 past the stage's own: with the stage at 100 and the leader at 104, 101 becomes 102.5.
    glm::vec3 lyingAt = entity->GetPosition() - glm::vec3(0.0f, kLyingDrop * height, kKnockBack);
    if (rt::Transform* stage = gameManager ? gameManager->GetBossStageTransform() : nullptr)
        lyingAt.z = std::max(lyingAt.z, stage->position().z + 0.5f + 0.5f * height);
    ShowBeatenLeader(lyingAt, height);
    rt::Tweens::DelayedCall(this, 0.5f, rt::Clock::Real,
                            [this, lyingAt, height] { KnockDownPlayer(lyingAt, height); });
}

void FightController::KnockDownPlayer(const glm::vec3& lyingAt, float height) {
    if (!entity) return;
    Sound(AudioType::SFX_WEE);
    // The root travels while body_TF alone tips over, so the two tweens do not fight over one
    // transform. The arc's height of 0.4 * height is also used for the camera sphere in
    // ShowBeatenLeader; change them together.
    rt::Tween::Jump(&entity->transform(), lyingAt, 0.4f * height, 1, kKnockTime).SetEase(rt::Ease::OutQuad);
    if (entity->body_TF)
        rt::Tween::LocalRotate(entity->body_TF.get(), glm::vec3(-90.0f, 0.0f, 0.0f), kKnockTime)
            .SetEase(rt::Ease::OutQuad);
}

void FightController::ShowBeatenLeader(const glm::vec3& lyingAt, float height) {
    const rt::Ref<FightController> self = this;
    // Runs once the camera has settled, or at once when there is none. The level is lost 4 s after
    // that, which leaves time for the fall and the sound.
    auto lose = [self] {
        if (!self) return;
        rt::Tweens::DelayedCall(self.get(), 0.6f, rt::Clock::Real, [] { Sound(AudioType::SFX_CHAR_LOSE); });
        rt::Tweens::DelayedCall(self.get(), 4.0f, rt::Clock::Real, [self] {
            if (self->gameManager) self->gameManager->LoseLevel(self->CurrentLevelId(), false);
        });
    };
    if (!cameraController) {
        lose();
        return;
    }
    // The camera moves ahead of the blow to hold the leader all along its
    // fall (where it stands, the top of its arc, where it will lie stretched
    // along the road) with the boss standing over it. What lies between
    // spheres in the picture is in the picture too.
    const std::array<CameraFraming::Sphere, 3> fighters = FighterSpheres();
    const glm::vec3 standing = fighters[0].centre;
    // Half a height above the sunken pivot. For a leader 4 high that lies 1.2 down, the centre is
    // 0.8 above its standing pivot and the sphere's radius is 3.
    const glm::vec3 lying = lyingAt + glm::vec3(0.0f, 0.5f * height, 0.0f);
    const std::array<CameraFraming::Sphere, 4> spheres{
        fighters[0], fighters[1], CameraFraming::Sphere{lying, 0.75f * height},
        CameraFraming::Sphere{0.5f * (standing + lying) + glm::vec3(0.0f, 0.4f * height, 0.0f), 0.75f * height}};
    cameraController->DoTransformFight(spheres, lose, kBeatenFramingTime);
}

// --- Helpers.

bool FightController::IsBonusLevel() const {
    // The loaded level says so; the level data does not know (the map registered first, so it has loaded).
    const MapController* map = gameManager ? gameManager->GetMap() : nullptr;
    // With no map or level loaded the answer is no, so OnLevelLoad goes on to put up a boss.
    return map && map->level && map->level->isBonusLevel;
}

int FightController::CurrentLevelId() const {
    const DataLevel* dataLevel = DataManager::Instance()->GetData<DataLevel>();
    // Without level data the win or loss is reported for level 0.
    return dataLevel ? dataLevel->CurrentLevelId() : 0;
}

// The result may be null, so callers test it before use. A tint with an alpha of zero or less
// means the effect keeps its own colours, and an effect without a ColoredParticleSystem is
// returned untinted.
rt::Transform* FightController::SpawnEffect(PoolType poolType, const glm::vec3& position, const glm::vec3& euler,
                                            float lifetime, const glm::vec4& tint) {
    rt::Transform* effect =
        PlayerEntity::SpawnEffect(poolType, position, rt::rotation::FromEuler(euler), nullptr, lifetime);
    if (!effect || tint.a <= 0.0f) return effect;
    if (auto* colored = effect->gameObject().GetComponent<ColoredParticleSystem>()) colored->SetColor(tint);
    return effect;
}
