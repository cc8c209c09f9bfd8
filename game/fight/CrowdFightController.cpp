#include "game/fight/CrowdFightController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/NewSkinAsset.h"
#include "game/fight/Castle.h"
#include "game/fight/CharacterFight.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/MapController.h"
#include "game/foundation/Layers.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/UIManager.h"
#include "game/runner/AnimationKeyHash.h"
#include "game/runner/CrowdCounter.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include "game/ui/ScreenFight.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace {

// glm::quat's constructor takes w first, so this is "no rotation", not a turn about x.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

glm::vec3 PointInUnitSphere() {
    for (;;) {
        // One draw after another, z first: a constructor's arguments are
        // evaluated in an order each compiler picks, and a seed must draw
        // them in one order on every build (the desktop's compiler always took z first).
        const float z = rt::Random::Range(-1.0f, 1.0f);
        const float y = rt::Random::Range(-1.0f, 1.0f);
        const float x = rt::Random::Range(-1.0f, 1.0f);
        const glm::vec3 p(x, y, z);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

// A missing point becomes the world origin, so the approach still has coordinates to work with.
glm::vec3 PointOf(rt::Transform* point) { return point ? point->position() : glm::vec3(0.0f); }

// Hands a member over from physics to a tween: the leftover running speed is cleared first, then
// the body is made kinematic.
void StopAndRun(PlayerEntity* member) {
    if (rt::Rigidbody* body = member->CachedRigidbody()) {
        body->SetVelocity(glm::vec3(0.0f));
        // The approach is a tween of the transform: the body must follow it.
        body->SetIsKinematic(true);
    }
    member->ChangeAnimation(AnimationKeyHash::RUN_HASH);
}

DataLevel* Progress() { return DataManager::Instance()->GetData<DataLevel>(); }

}  // namespace

// --- Start-up and the castle level's entry.

void CrowdFightController::Created() { rt::StartRoutine(this, I_Register()); }

rt::Routine CrowdFightController::I_Register() {
    co_await rt::EndOfFrame{};
    // After the boss fight, which waits for the screens: the fights hear
    // the level's moments after the map, the camera and the crowd.
    co_await rt::WaitUntil{[] {
        // Looked up again on each poll, because neither the manager nor its screen need exist when
        // the wait begins.
        const UIManager* ui = rt::Runtime::Get().scenes().FindComponent<UIManager>();
        return ui && ui->GetScreen<ScreenFight>();
    }};
    gameManager = GameManager::Instance();
    cameraController = CameraController::Instance();
    // An asset set on the scene wins; the data manager's config is the fallback. With neither,
    // enemySkin stays null.
    if (!newSkinAsset) newSkinAsset = DataManager::Instance()->GetDataConfig<NewSkinAsset>().get();
    enemySkin = newSkinAsset ? newSkinAsset->FindByID(kEnemySkinId) : nullptr;
    // Registered last, so that OnLevelLoad finds the manager, the camera and the enemy skin
    // already set.
    gameManager->AddLevelHandler(this);
}

void CrowdFightController::OnLevelLoad(int level) {
    (void)level;
    // Runs before the level's kind is looked at, so fighters left from a castle go back to the
    // pool on ordinary levels too.
    ReturnFighters();
    const MapController* map = gameManager ? gameManager->GetMap() : nullptr;
    const bool castleLevel = map && map->level && map->level->IsCastleLevel();
    if (!castle) return;
    if (!castleLevel) {
        castle->HideCastle();
        return;
    }
    if (const rt::Transform* point = gameManager->GetCastleFightTransform()) PrepareCastle(*point);
}

void CrowdFightController::OnLevelSuccess(int level) {
    (void)level;
    HideCounters();
}

void CrowdFightController::OnLevelFail(int level) {
    (void)level;
    HideCounters();
}

void CrowdFightController::PrepareCastle(const rt::Transform& point) {
    if (!castle) return;
    castle->transform().SetPosition(point.position());
    castle->transform().SetRotation(point.rotation());
    castle->ShowCastle();
    // The last castle's defender still stands there, or it fell into the pool
    // (and may since have come out of it as someone else).
    const PlayerEntity* standing = castle->enemy.get();
    // Three things must hold to reuse the defender: the handle is live, it is still a child of
    // this castle, and it is active. The check comes after ShowCastle because a child counts as
    // active in the hierarchy only while its parents are.
    if (!standing || standing->transform().parent() != &castle->transform() ||
        !standing->gameObject().activeInHierarchy()) {
        rt::Transform* spawned = PoolManager::Instance()->SpawnObject(PoolType::Player_Entity, point.position(), kIdentity,
                                                                      &castle->transform());
        castle->enemy = spawned ? spawned->gameObject().GetComponent<PlayerEntity>() : nullptr;
    }
    // The defender is held by the castle and is not added to enemyEntityList here, so the
    // garrison's count, targets and scheduled deaths leave it out.
    if (PlayerEntity* defender = castle->enemy.get()) {
        defender->SetSize(kDefenderSize, 0.0f);
        // Its runner's sensor would make it join the first crowd member it touches.
        if (defender->playerToPlayerCol) defender->playerToPlayerCol->SetEnabled(false);
    }
    castle->Initiate();
    castle->SetEnemySkin(enemySkin);
}

void CrowdFightController::ReturnFighters() {
    rt::StopRoutine(prepareRoutine_);
    rt::StopRoutine(playerTargetTimer_);
    rt::StopRoutine(enemyTargetTimer_);
    for (Side side : {PlayerSide(), EnemySide()}) {
        for (std::size_t i = 0; i < side.list->size(); ++i) {
            PlayerEntity* member = (*side.list)[i].get();
            if (!member) continue;
            member->OnCharacterDead.RemoveListener((*side.subscriptions)[i]);
            if (member->characterFight) member->characterFight->OnFightComplete();
            PoolManager::Instance()->DespawnObject(&member->transform());
        }
        side.list->clear();
        side.subscriptions->clear();
    }
    isInit = isStart = isComplete = false;
    ready_ = 0;
    HideCounters();
}

void CrowdFightController::ShowCounters() {
    countsShown_ = true;
    if (playerCounter && playerCounter->label && gameManager)
        playerCounter->label->SetColor(gameManager->GetPlayerColor());
    if (enemyCounter && enemyCounter->label && enemySkin) enemyCounter->label->SetColor(enemySkin->mainColor);
    ShowCount(playerCounter.get(), playerEntityList);
    ShowCount(enemyCounter.get(), enemyEntityList);
}

void CrowdFightController::HideCounters() {
    countsShown_ = false;
    for (CrowdCounter* counter : {playerCounter.get(), enemyCounter.get()})
        if (counter) counter->Hide();
}

void CrowdFightController::ShowCount(CrowdCounter* counter, const std::vector<rt::Ref<PlayerEntity>>& side) {
    if (!counter) return;
    glm::vec3 sum(0.0f);
    int living = 0;
    for (const auto& member : side) {
        if (!member) continue;
        sum += member->transform().position();
        ++living;
    }
    // The side that is gone leaves the field to the outcome over the gate.
    if (living == 0) {
        counter->Hide();
        return;
    }
    counter->transform().SetPosition(sum / static_cast<float>(living) + glm::vec3(0.0f, kCountHeight, 0.0f));
    counter->ShowCount(living);
}

void CrowdFightController::EnterCastle(Player* crowd, const std::string& castleKey) {
    // The crowd's members become the fighters: the crowd stops driving them.
    std::vector<PlayerEntity*> players;
    if (crowd) {
        for (const auto& member : crowd->entitiesList)
            if (member && !member->IsDead()) players.push_back(member.get());
        crowd->entitiesList.clear();
    }
    for (PlayerEntity* member : players) {
        // A member caught mid-jump lands in the approach instead.
        rt::Tweens::Kill(&member->transform());
        member->isJumping = false;
        member->transform().SetParent(playerContainer.get());
    }

    DataLevel* progress = Progress();
    // A castle emptied by a win that was never saved as a level still holds a defender's worth.
    const int garrison = std::max(1, progress ? progress->GetEnemyLeft(progress->HighestLevelId(), castleKey) : 1);
    std::vector<PlayerEntity*> enemies;
    enemies.reserve(static_cast<std::size_t>(garrison));
    for (int i = 0; i < garrison; ++i) {
        rt::Transform* spawned =
            PoolManager::Instance()->SpawnObject(PoolType::Player_Entity, glm::vec3(0.0f), kIdentity, enemyContainer.get());
        PlayerEntity* enemy = spawned ? spawned->gameObject().GetComponent<PlayerEntity>() : nullptr;
        if (!enemy) continue;
        enemy->gameObject().SetActive(true);
        // Its runner's sensor would make it join the crowd it fights.
        if (enemy->playerToPlayerCol) enemy->playerToPlayerCol->SetEnabled(false);
        enemies.push_back(enemy);
    }
    Initiate(players, enemies);
    RandomEnemyPosition();
    ShowCounters();
    if (cameraController) cameraController->DoTransformCastle();
    OnFightPrepare();
}

// --- The two crowds.

void CrowdFightController::Initiate(const std::vector<PlayerEntity*>& players, const std::vector<PlayerEntity*>& enemies) {
    // A second call before ReturnFighters would list and subscribe the members twice.
    if (isInit) return;
    isInit = true;
    for (PlayerEntity* member : players) {
        if (!member) continue;
        member->OnInit();
        member->ChangePhysicsLayer(Layers::IgnorePhysics.Get());
        Join(member, PlayerSide(), &CrowdFightController::OnPlayerDead);
    }
    for (PlayerEntity* member : enemies) {
        if (!member) continue;
        // Enemies come from the pool, so beyond the shared set-up they are revived and given a set
        // and skin; the player's members keep the look they arrived with.
        member->OnInit();
        member->OnAlive();
        member->ChangeAnimatorSet(AccessoryType::SET_0);
        member->ChangeSkin(enemySkin);
        member->ChangePhysicsLayer(Layers::IgnorePhysics.Get());
        Join(member, EnemySide(), &CrowdFightController::OnEnemyDead);
    }
}

void CrowdFightController::Join(PlayerEntity* member, Side side, void (CrowdFightController::*onDead)(Character*)) {
    side.list->emplace_back(member);
    side.subscriptions->push_back(member->OnCharacterDead.AddListener([this, onDead](Character* c) { (this->*onDead)(c); }));
}

// --- The approach.

void CrowdFightController::OnFightPrepare() {
    // Preparing again replaces a running approach, so two of them never drive the same members.
    rt::StopRoutine(prepareRoutine_);
    prepareRoutine_ = rt::StartRoutine(this, I_Prepare());
}

rt::Routine CrowdFightController::I_Prepare() {
    const glm::vec3 stage = PointOf(gameManager ? gameManager->GetBossStageTransform() : nullptr);
    const glm::vec3 line = PointOf(gameManager ? gameManager->GetPlayerFightTransform() : nullptr);
    const int count = static_cast<int>(playerEntityList.size());
    ready_ = 0;
    const rt::Ref<CrowdFightController> self = this;
    for (const auto& handle : playerEntityList) {
        PlayerEntity* member = handle.get();
        if (!member) continue;
        rt::Transform& tf = member->transform();
        const float x = tf.position().x;
        tf.SetRotation(kIdentity);
        const rt::Ref<PlayerEntity> ref = member;
        rt::Tween::Move(&tf, {x, stage.y, stage.z}, member->MoveSpeed() * 1.5f)
            .SetSpeedBased()
            .SetEase(rt::Ease::Linear)
            .OnStart([ref] {
                if (ref) StopAndRun(ref.get());
            })
            .OnComplete([self, ref, x, line] {
                if (!ref) return;
                const float z = line.z - 10.0f + static_cast<float>(rt::Random::Range(0, 5));
                ref->ChangeAnimation(AnimationKeyHash::JUMP_HASH);
                rt::Tween::Jump(&ref->transform(), {x, line.y, z}, kHopHeight, 1, kHopTime).OnComplete([self, ref] {
                    if (self) ++self->ready_;
                    if (ref) ref->ChangeAnimation(AnimationKeyHash::IDLE_FIGHT_HASH);
                });
            });
    }

    co_await rt::WaitSeconds{kMarchDelay};

    const glm::vec3 field = PointOf(gameManager ? gameManager->GetBossFightTransform() : nullptr);
    for (const auto& handle : enemyEntityList) {
        PlayerEntity* member = handle.get();
        if (!member) continue;
        rt::Transform& tf = member->transform();
        tf.SetRotation(kIdentity);
        const glm::vec3 end(tf.position().x, field.y, field.z);
        const std::span<const glm::vec3> route =
            castle ? castle->GetEnemyPath(end) : std::span<const glm::vec3>(&end, 1);
        const rt::Ref<PlayerEntity> ref = member;
        rt::Tween::Path(&tf, route, member->MoveSpeed(), true)
            .SetSpeedBased()
            .SetEase(rt::Ease::Linear)
            .OnStart([ref] {
                if (ref) StopAndRun(ref.get());
            })
            .OnComplete([ref] {
                if (!ref) return;
                ref->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
                ref->ChangeAnimation(AnimationKeyHash::IDLE_FIGHT_HASH);
            });
    }

    // Every leap lands within a few seconds; one cut short on the way never
    // calls back, and must not hold the battle back for good.
    // (The condition keeps its state on the controller: a capture larger than
    // std::function's own buffer is destroyed twice by GCC 12's coroutines.)
    approachCount_ = count;
    approachEndsAt_ = rt::Time::time() + kApproachLimit;
    co_await rt::WaitUntil{[this] { return ready_ >= approachCount_ || rt::Time::time() >= approachEndsAt_; }};
    OnFightStart();
}

// --- The battle.

void CrowdFightController::OnFightStart() {
    // From here Frame starts updating the members.
    isStart = true;
    rt::StopRoutine(playerTargetTimer_);
    rt::StopRoutine(enemyTargetTimer_);
    // The two sides change targets on different beats: the player's after about 1 s and then every
    // 2 s (1, 3, 5), the garrison's after 2 s and then every 1 s (2, 3, 4).
    playerTargetTimer_ = rt::StartRoutine(this, I_Repeat(1.0f, 2.0f, &CrowdFightController::RandomPlayerTarget));
    enemyTargetTimer_ = rt::StartRoutine(this, I_Repeat(2.0f, 1.0f, &CrowdFightController::RandomEnemyTarget));
    const std::size_t players = playerEntityList.size();
    const std::size_t enemies = enemyEntityList.size();
    rt::Log::Error("OnFightStart: {0}__{1}", players, enemies);

    const std::size_t pairs = std::min(players, enemies);
    for (std::size_t i = 0; i < pairs; ++i) {
        PlayerEntity* player = playerEntityList[i].get();
        PlayerEntity* enemy = enemyEntityList[i].get();
        if (!player || !enemy) continue;
        // With 5 players against 3 enemies, the paired players die at 3.0, 3.5 and 4.0 s and their
        // partners at 4.0, 4.5 and 5.0 s, so the garrison is gone at 5.0 with two players left.
        // With 3 against 3 the last player falls at 4.0, before the last enemy's turn, and the
        // battle is lost.
        const float d = kDeathStep * static_cast<float>(i) + kFirstDeath;
        enemy->Fight(&player->transform());
        enemy->Dead(d + kPartnerDelay);
        player->Fight(&enemy->transform());
        player->Dead(d);
    }
    // Members beyond the pairs get a target but no scheduled death; they are the larger side's
    // survivors.
    if (players > enemies) {
        for (std::size_t i = enemies; i < players; ++i) ChaseRandom(playerEntityList[i].get(), enemyEntityList);
    } else {
        for (std::size_t i = players; i < enemies; ++i) ChaseRandom(enemyEntityList[i].get(), playerEntityList);
    }
    // Runs after the targets are handed out, so a fighter's own start can already find its
    // opponent.
    for (const auto& side : {&enemyEntityList, &playerEntityList})
        for (const auto& member : *side)
            if (member && member->characterFight) member->characterFight->OnFightStart();
}

// The loop has no end of its own: OnFightComplete, ReturnFighters or a new OnFightStart stops it
// through its handle.
rt::Routine CrowdFightController::I_Repeat(float first, float every, void (CrowdFightController::*each)()) {
    co_await rt::WaitSeconds{first};
    for (;;) {
        (this->*each)();
        co_await rt::WaitSeconds{every};
    }
}

void CrowdFightController::AfterFrame() {
    // After the frame's delayed calls, so a death shows on its own frame.
    if (!countsShown_) return;
    ShowCount(playerCounter.get(), playerEntityList);
    ShowCount(enemyCounter.get(), enemyEntityList);
}

void CrowdFightController::Frame() {
    if (!isStart) return;
    const float deltaTime = rt::Time::deltaTime();
    // Goes by index and reads the size again on each pass, because a death raised during OnUpdate
    // would erase from this list through Leave and invalidate iterators.
    for (const auto& side : {&playerEntityList, &enemyEntityList})
        for (std::size_t i = 0; i < side->size(); ++i)
            if (PlayerEntity* member = (*side)[i].get()) member->OnUpdate(deltaTime);
}

void CrowdFightController::ChaseRandom(PlayerEntity* hunter, const std::vector<rt::Ref<PlayerEntity>>& prey) {
    // With no prey left the hunter keeps the target it has.
    if (!hunter || prey.empty()) return;
    // The upper end of the integer range is excluded, so the size itself is the right bound.
    PlayerEntity* target = prey[static_cast<std::size_t>(rt::Random::Range(0, static_cast<int>(prey.size())))].get();
    hunter->Fight(target ? &target->transform() : nullptr);
}

void CrowdFightController::RandomPlayerTarget() {
    if (enemyEntityList.empty()) return;
    // Reshuffling breaks up the opening pairs, but not the outcome: the deaths were scheduled in
    // OnFightStart and do not depend on who chases whom.
    for (const auto& member : playerEntityList) ChaseRandom(member.get(), enemyEntityList);
}

void CrowdFightController::RandomEnemyTarget() {
    if (playerEntityList.empty()) return;
    for (const auto& member : enemyEntityList) ChaseRandom(member.get(), playerEntityList);
}

// --- Deaths.

bool CrowdFightController::Leave(Character* character, Side side) {
    auto& list = *side.list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        PlayerEntity* member = list[i].get();
        if (!member || member != character) continue;
        member->Fight(nullptr);
        // A fallen fighter's attacks must not go on chaining into the next
        // battle or duel it is handed out for.
        if (member->characterFight) member->characterFight->OnFightComplete();
        member->OnCharacterDead.RemoveListener((*side.subscriptions)[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        side.subscriptions->erase(side.subscriptions->begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

void CrowdFightController::Retarget(Character* dead, const std::vector<rt::Ref<PlayerEntity>>& hunters,
                                    const std::vector<rt::Ref<PlayerEntity>>& prey) {
    // Hunters are matched by the dead one's transform. The callers run Leave first, so the new
    // random pick cannot be the dead member again.
    const rt::Transform* gone = dead ? &dead->transform() : nullptr;
    for (const auto& hunter : hunters)
        if (hunter && hunter->characterFight && hunter->characterFight->GetTarget() == gone)
            ChaseRandom(hunter.get(), prey);
}

void CrowdFightController::OnPlayerDead(Character* character) {
    // Deaths that arrive after the outcome are ignored, so a battle ends once.
    if (!isInit || isComplete) return;
    Leave(character, PlayerSide());
    if (playerEntityList.empty()) {
        OnFightLose();
        return;
    }
    Retarget(character, enemyEntityList, playerEntityList);
}

void CrowdFightController::OnEnemyDead(Character* character) {
    if (!isInit || isComplete) return;
    Leave(character, EnemySide());
    if (enemyEntityList.empty()) {
        OnFightWin();
        return;
    }
    Retarget(character, playerEntityList, enemyEntityList);
}

// --- The outcome.

void CrowdFightController::OnFightComplete() {
    // Set first, so a death raised during the clean-up cannot start a second outcome. The lists
    // stay filled, because the win and lose steps still pick from and count the survivors.
    isComplete = true;
    rt::StopRoutine(playerTargetTimer_);
    rt::StopRoutine(enemyTargetTimer_);
    for (const auto& side : {&enemyEntityList, &playerEntityList}) {
        for (const auto& member : *side) {
            if (!member) continue;
            // Cancels deaths still on the schedule; without it a survivor could drop during the
            // closing show.
            member->StopDead();
            // Ends an approach or march still running when the time limit started the battle.
            rt::Tweens::Kill(&member->transform());
            if (member->characterFight) member->characterFight->OnFightComplete();
        }
    }
}

void CrowdFightController::OnFightWin() {
    OnFightComplete();
    PlayerEntity* winner = nullptr;
    if (!playerEntityList.empty())
        winner = playerEntityList[static_cast<std::size_t>(rt::Random::Range(0, static_cast<int>(playerEntityList.size())))]
                     .get();
    for (const auto& member : playerEntityList) {
        if (!member) continue;
        member->Fight(nullptr);
        // The winner, picked at random from the survivors, is left out here and handed to the
        // castle instead.
        if (member.get() != winner) member->Celebrate();
    }
    if (castle) castle->OnFightWin(winner);
    if (DataLevel* progress = Progress()) progress->SetEnemyLeft(progress->HighestLevelId(), 0);
}

void CrowdFightController::OnFightLose() {
    OnFightComplete();
    for (const auto& member : enemyEntityList) {
        if (!member) continue;
        member->Fight(nullptr);
        member->Celebrate();
    }
    if (castle) castle->OnFightLose();
    // The survivors become the record. Two players against a garrison of 8 die at 3.0 and 3.5 s,
    // before the first enemy death at 4.0, so all 8 are written back.
    if (DataLevel* progress = Progress())
        progress->SetEnemyLeft(progress->HighestLevelId(), static_cast<int>(enemyEntityList.size()));
}

// --- Scatter and random deaths: the battle itself uses none of them; the
// castle's entry scatters the garrison over the courtyard.

void CrowdFightController::Scatter(const std::vector<rt::Ref<PlayerEntity>>& members) {
    for (const auto& member : members) {
        if (!member) continue;
        const glm::vec3 p = PointInUnitSphere();
        // The sphere point is flattened to the ground, which makes the spread denser towards the
        // middle. Positions are local, at most radius from the container.
        member->transform().SetLocalPosition({p.x * radius, 0.0f, p.z * radius});
    }
}

void CrowdFightController::RandomPlayerPosition() { Scatter(playerEntityList); }
void CrowdFightController::RandomEnemyPosition() { Scatter(enemyEntityList); }

void CrowdFightController::KillRandom(const std::vector<rt::Ref<PlayerEntity>>& members) {
    if (members.empty()) return;
    // The member is fetched before OnDead, and the list is not read afterwards, since a death can
    // erase from it.
    if (PlayerEntity* member = members[static_cast<std::size_t>(rt::Random::Range(0, static_cast<int>(members.size())))].get())
        member->OnDead();
}

void CrowdFightController::RandomPlayerDead() { KillRandom(playerEntityList); }
void CrowdFightController::RandomEnemyDead() { KillRandom(enemyEntityList); }
