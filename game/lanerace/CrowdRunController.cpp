/*
 * Runs a lane race from loading to its end. A start-up routine fetches the configuration, wires
 * the run screen's callbacks and loads the current stage, which puts the runners on the lanes; the
 * first unpause then starts the race. From there the frame steps move the runners and plan lane
 * changes, while enemy deaths shrink laneEntityList until few enough runners are left to win, or
 * the player's runner dies. The flags isInit, isStart, isPause and isComplete gate these steps.
 * The player's runner is kept outside laneEntityList, except while the grid is laid out.
 */
#include "game/lanerace/CrowdRunController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataManager.h"
#include "game/data/DataPlayer.h"
#include "game/data/NewSkinAsset.h"
#include "game/flow/CameraController.h"
#include "game/flow/NewInputManager.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/Layers.h"
#include "game/runner/CharacterRun.h"
#include "game/runner/PlayerEntity.h"
#include "game/ui/ScreenRun.h"

#include <algorithm>
#include <limits>

namespace {
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr float kNothingAhead = std::numeric_limits<float>::max();
constexpr float kReviveImmortalSeconds = 3.0f;
// Enemy runner j plans its moves until it has run j + this many seconds.
constexpr float kPlanSeconds = 10.0f;
}  // namespace

void CrowdRunController::Begin() { startUp_ = rt::StartRoutine(this, I_StartUp()); }

rt::Routine CrowdRunController::I_StartUp() {
    DataManager* data = DataManager::Instance();
    // The bootstrap has brought the data up already; loading the records a
    // second time would drop what the wallet holds in memory.
    if (data->dataDic.empty()) data->OnInit();
    co_await rt::NextFrame{};
    // An asset assigned beforehand is kept; the configuration is asked for just when the field is
    // empty.
    if (!crowdRunAsset) crowdRunAsset = data->GetDataConfig<CrowdRunAsset>();
    if (!skinAsset) skinAsset = data->GetDataConfig<NewSkinAsset>().get();
    // The player's runner wears the colour the player chose for the crowd.
    playSkin = data->GetData<DataPlayer>()->SkinId();
    if (ScreenRun* screen = Screen()) {
        // The callbacks hold a Ref and test it, so a screen that outlives this controller calls
        // into nothing.
        const rt::Ref<CrowdRunController> self = this;
        screen->OnPauseGame = [self] {
            if (self) self->OnPauseGame();
        };
        screen->OnUnPauseGame = [self] {
            if (self) self->OnUnPauseGame();
        };
        screen->OnReviveSuccess = [self] {
            if (self) self->OnReviveSuccess();
        };
        screen->OnReviveFail = [self] {
            if (self) self->OnReviveFail();
        };
    }
    // Without the asset no stage is loaded, isInit stays unset and the frame steps return at once.
    if (crowdRunAsset) OnLevelLoad(crowdRunAsset->currentStage);
}

ScreenRun* CrowdRunController::Screen() const {
    std::vector<ScreenRun*> screens;
    rt::Runtime::Get().scenes().FindComponents(screens, true);
    return screens.empty() ? nullptr : screens.front();
}

// --- the stage ------------------------------------------------------------------------------------

void CrowdRunController::PrepareRunner(PlayerEntity& runner, const NewSkinAssetData* skin) {
    runner.gameObject().SetActive(true);
    runner.OnInit();
    runner.OnAlive();
    runner.OnControl();
    runner.ChangeAnimatorSet(AccessoryType::SET_0);
    runner.ChangeSkin(skin);
    runner.isTrigger = true;
    runner.Move2(glm::vec3(0.0f));
    runner.ChangePhysicsLayer(Layers::IgnorePhysics.Get());
}

void CrowdRunController::ListenToDeath(PlayerEntity& runner, bool isPlayer) {
    const rt::Ref<CrowdRunController> self = this;
    const rt::ListenerId id = runner.OnCharacterDead.AddListener([self, isPlayer](Character* character) {
        if (!self) return;
        if (isPlayer) self->OnPlayerDead(character);
        else self->OnEnemyDead(character);
    });
    // The id is kept beside its runner because StopListeningToDeath needs it to remove this one
    // listener and leave others in place.
    deathListeners_.emplace_back(&runner, id);
}

void CrowdRunController::StopListeningToDeath(Character* character) {
    for (auto it = deathListeners_.begin(); it != deathListeners_.end(); ++it) {
        if (it->first != character) continue;
        character->OnCharacterDead.RemoveListener(it->second);
        deathListeners_.erase(it);
        // Returns straight after the erase, which invalidates the iterator the loop would go on
        // with. A runner without an entry passes through unchanged.
        return;
    }
}

void CrowdRunController::OnLevelLoad(int level) {
    // A repeated call changes nothing, so the runners are not put back on the grid and the avoid
    // listeners are not added twice.
    if (isInit) return;
    isInit = true;
    isStart = isComplete = isRevive = false;
    stageId = level;
    stageData = crowdRunAsset->FindById(level);

    const rt::Ref<CrowdRunController> self = this;
    auto avoid = [self](Character* character) {
        if (self) self->OnEnemyAvoid(character);
    };
    if (PlayerEntity* player = playerEntity.get()) {
        PrepareRunner(*player, skinAsset ? skinAsset->FindByID(playSkin) : nullptr);
        ListenToDeath(*player, true);
        if (CharacterRun* run = player->GetCharacterRun()) {
            run->avoidDuration = kNothingAhead;
            run->OnCharacterAvoid.AddListener(avoid);
        }
    }

    for (const rt::Ref<PlayerEntity>& enemy : enemyEntityList)
        if (enemy) enemy->gameObject().SetActive(false);
    laneEntityList.clear();
    // The stage's total includes the player's runner, so a total of 20 asks for 19 enemies. The
    // member keeps the number asked for even when the scene holds fewer, while the loop below uses
    // the smaller count.
    enemyEntityListCount = stageData.totalEntity - 1;
    const int count = std::min(enemyEntityListCount, static_cast<int>(enemyEntityList.size()));
    if (count < enemyEntityListCount)
        rt::Log::Error("The race scene holds {} enemy runners, stage {} needs {}", enemyEntityList.size(), stageId,
                       enemyEntityListCount);
    for (int j = 0; j < count; ++j) {
        PlayerEntity* enemy = enemyEntityList[static_cast<std::size_t>(j)].get();
        if (!enemy) continue;
        PrepareRunner(*enemy, skinAsset ? skinAsset->PickRandom() : nullptr);
        ListenToDeath(*enemy, false);
        if (CharacterRun* run = enemy->GetCharacterRun()) {
            // The index staggers the limits: runner 0 gets 10 seconds, runner 3 gets 13.
            run->avoidDuration = static_cast<float>(j) + kPlanSeconds;
            run->OnCharacterAvoid.AddListener(avoid);
        }
        laneEntityList.push_back(enemy);
    }
    PlaceOnGrid();
}

// The runners fill the lanes in turn, each a step behind the one before,
// the player's last.
void CrowdRunController::PlaceOnGrid() {
    // Shuffling comes before the player's runner is appended, so the enemies' places are random
    // and the player's is not.
    FrameworkUtility::Shuffle(laneEntityList);
    if (playerEntity) laneEntityList.push_back(playerEntity.get());
    const std::size_t lanes = laneArray.size();
    // Testing the lane count here also keeps the modulo below from dividing by zero. With 5 lanes
    // and a step of 2, runner 0 starts at lane 0's own position, and runner 6 on lane 1, 12 behind
    // that lane's position.
    for (std::size_t i = 0; i < laneEntityList.size() && lanes > 0; ++i) {
        const rt::Transform* lane = laneArray[i % lanes].get();
        if (!lane) continue;
        const glm::vec3 start = lane->position() - kForward * (laneEntityDistance * static_cast<float>(i));
        laneEntityList[i]->SetPosition(start);
    }
    // The player's runner comes off again because Frame, the pause methods and OnLevelComplete
    // handle it separately and would otherwise treat it twice.
    if (playerEntity) laneEntityList.pop_back();
}

void CrowdRunController::OnLevelStart(int) {
    if (isStart) return;
    isStart = true;
    NewInputManager::Instance()->AddTouchHandler(this);
    rt::Log::Error("OnLevelStart{}", rt::Time::unscaledTime());
}

void CrowdRunController::Run(PlayerEntity& runner, float deltaTime) {
    runner.Move(kForward);
    runner.OnUpdate(deltaTime);
}

void CrowdRunController::Frame() {
    if (!isInit || !isStart || isPause || isComplete) return;
    const float deltaTime = rt::Time::deltaTime();
    if (playerEntity) Run(*playerEntity, deltaTime);
    for (PlayerEntity* runner : laneEntityList) Run(*runner, deltaTime);
}

void CrowdRunController::AfterFrame() {
    if (!isInit || !isStart || isPause || isComplete) return;
    // Runners already changing lanes are passed over, so this step does not begin a second move on
    // top of the first.
    for (PlayerEntity* runner : laneEntityList)
        if (!InLaneMove(runner)) OnEnemyAvoid(runner);
}

// A paused race stands still through the countdown that resumes it, as it
// does through the one that starts it: the camera does not close on its
// runner, and a finger on the glass does not steer it.
void CrowdRunController::PhysicsStep() {
    if (isInit && !isPause && cameraController) cameraController->OnUpdate(rt::Time::fixedDeltaTime());
}

void CrowdRunController::OnTouchUpdate(float value) {
    // The value is the sideways share added to a constant forward part: 0.5 gives the direction
    // (0.5, 0, 1), and a negative value points to the other side.
    if (isTouch && !isPause && playerEntity) playerEntity->Move(kForward + kRight * value);
}

// --- deaths and the end of a stage ------------------------------------------------------------------

void CrowdRunController::OnEnemyDead(Character* character) {
    if (!isInit) return;
    const auto found = std::find(laneEntityList.begin(), laneEntityList.end(), character);
    // A runner no longer in the list is not taken off twice, but the screen's count and the stage
    // decision below are still brought up to date.
    if (found != laneEntityList.end()) {
        StopListeningToDeath(character);
        laneEntityList.erase(found);
        moveLaneEntityList.erase(std::remove(moveLaneEntityList.begin(), moveLaneEntityList.end(), character),
                                 moveLaneEntityList.end());
    }
    if (ScreenRun* screen = Screen()) screen->SetRunnerLeft(RunnersLeft());
    DecideStage();
}

// On the count as it stands, not on the one death that reaches the target:
// that death may come while the player's runner lies dead (in the same step
// as its death, or during the revive offer), and the stage is then won as
// soon as the runner runs again.
void CrowdRunController::DecideStage() {
    // OnLevelSuccess returns while isComplete is set, so a target reached during the revive offer
    // waits until OnReviveSuccess clears the flag and calls here again.
    if (RunnersLeft() <= stageData.winEntity) OnLevelSuccess(stageId);
}

void CrowdRunController::OnPlayerDead(Character* character) {
    if (!isInit) return;
    // OnReviveSuccess adds a new listener, so the old one has to go or a revived runner would
    // report its next death twice.
    StopListeningToDeath(character);
    OnLevelFail(stageId);
}

void CrowdRunController::Stop(PlayerEntity& runner) {
    // Velocity is cleared here and the transform's tweens are killed below, since either could
    // carry the runner on after Frame stops updating it.
    if (runner.cachedRigidbody) runner.cachedRigidbody->SetVelocity(glm::vec3(0.0f));
    runner.StopDead();
    rt::Tweens::Kill(runner.cachedTransform.get());
}

// The shared ending of a win and a loss. Removing the touch handler pairs with adding it in
// OnLevelStart and OnReviveSuccess.
void CrowdRunController::OnLevelComplete(int) {
    if (isComplete) return;
    isComplete = true;
    if (playerEntity) Stop(*playerEntity);
    for (PlayerEntity* runner : laneEntityList) Stop(*runner);
    NewInputManager::Instance()->RemoveTouchHandler(this);
}

void CrowdRunController::OnLevelSuccess(int) {
    rt::Log::Error("OnLevelSuccess");
    // This test must come before OnLevelComplete, which sets the flag; it keeps a second call from
    // advancing the stage and crediting the gems again.
    if (isComplete) return;
    OnLevelComplete(stageId);
    crowdRunAsset->SuccessStage();
    if (auto* currency = DataManager::Instance()->GetData<DataCurrency>()) {
        currency->Credit(CurrencyType::Gem, stageData.winCurrency, false, "");
        currency->SaveData();
    }
    if (ScreenRun* screen = Screen()) screen->Complete(true);
}

void CrowdRunController::OnLevelFail(int) {
    rt::Log::Error("OnLevelFail");
    if (isComplete) return;
    OnLevelComplete(stageId);
    // The first failure offers a revive and leaves with isComplete still set, so the race stands
    // still while the offer is open and nothing is credited. A second failure, or a declined
    // offer, goes on to the final loss below.
    if (!isRevive) {
        isRevive = true;
        if (ScreenRun* screen = Screen()) screen->Revive();
        return;
    }
    crowdRunAsset->currentStage = 1;
    if (ScreenRun* screen = Screen()) screen->Complete(false);
    if (auto* currency = DataManager::Instance()->GetData<DataCurrency>()) {
        currency->Credit(CurrencyType::Gem, stageData.loseCurrency, false, "");
        currency->SaveData();
    }
}

void CrowdRunController::OnReviveSuccess() {
    // Cleared first, because Frame and the win check in DecideStage do nothing while it is set.
    isComplete = false;
    if (PlayerEntity* player = playerEntity.get()) {
        player->gameObject().SetActive(true);
        player->OnAlive();
        player->SetImmortal(kReviveImmortalSeconds);
        player->Idle();
        player->Move2(kForward);
        ListenToDeath(*player, true);
    }
    NewInputManager::Instance()->AddTouchHandler(this);
    // Comes last because a win decided here runs OnLevelComplete, which takes off the touch
    // handler just added and stops the revived runner.
    DecideStage();
}

void CrowdRunController::OnReviveFail() {
    // The failure that led to the offer left this flag set, and OnLevelFail would return at once.
    // As isRevive is set by then, the call takes the path of the final loss.
    isComplete = false;
    OnLevelFail(stageId);
}

void CrowdRunController::OnPauseGame() {
    isPause = true;
    if (playerEntity) playerEntity->Pause();
    for (PlayerEntity* runner : laneEntityList) runner->Pause();
}

void CrowdRunController::OnUnPauseGame() {
    // The first unpause doubles as the start signal; later ones find isStart set and just resume.
    if (!isStart) OnLevelStart(stageId);
    if (playerEntity) playerEntity->UnPause();
    for (PlayerEntity* runner : laneEntityList) runner->UnPause();
    isPause = false;
}

// --- lanes ----------------------------------------------------------------------------------------

int CrowdRunController::GetLaneIndex(const glm::vec3& lanePosition) const {
    for (std::size_t i = 0; i < laneArray.size(); ++i) {
        const rt::Transform* lane = laneArray[i].get();
        if (!lane) continue;
        const float x = lane->InverseTransformPoint(lanePosition).x;
        // The test is made in the lane's own space, and laneWidth reaches to each side: a value of
        // 1 accepts x strictly between -1 and 1. Where two bands overlap, the lower index wins.
        if (x > -laneWidth && x < laneWidth) return static_cast<int>(i);
    }
    // A position outside every band counts as lane 2, the middle of lanes 0 to 4.
    return 2;
}

glm::vec3 CrowdRunController::GetLanePositionByIndex(int laneIndex) const {
    const int lanes = static_cast<int>(laneArray.size());
    if (lanes == 0) return glm::vec3(0.0f);
    // An index out of range falls back to the first lane: with five lanes, both -1 and 7 give lane
    // 0's position.
    const rt::Transform* lane = laneIndex >= 1 && laneIndex < lanes ? laneArray[static_cast<std::size_t>(laneIndex)].get()
                                                                    : laneArray.front().get();
    return lane ? lane->position() : glm::vec3(0.0f);
}

float CrowdRunController::GetLaneDistance(int laneIndex, const glm::vec3& lanePosition) const {
    // The index must be within laneArray, as it is not checked here; RankLanes passes its loop
    // index.
    const rt::Transform* lane = laneArray[static_cast<std::size_t>(laneIndex)].get();
    // Sideways the cast follows the lane, not the runner. Its centre starts one radius behind the
    // given position, so the front of the sphere is level with it: at z 10 and a radius of 0.5 the
    // centre is at 9.5.
    const glm::vec3 origin{lane ? lane->position().x : 0.0f, 0.5f, lanePosition.z - kSafeLaneRadius};
    rt::RaycastHit hit;
    const bool blocked =
        rt::Physics::Get().SphereCast(origin, kSafeLaneRadius, kForward, kSafeLaneDistance, Layers::Obstacle.Mask(), hit);
    return blocked ? hit.distance : kNothingAhead;
}

std::vector<int> CrowdRunController::GetSafeLaneIndexList(const glm::vec3& lanePosition) const {
    std::vector<int> ranking;
    RankLanes(lanePosition, ranking);
    return ranking;
}

void CrowdRunController::RankLanes(const glm::vec3& lanePosition, std::vector<int>& ranking) const {
    ranking.clear();
    // A scratch member that this const method may change; clearing keeps its capacity for the next
    // call. Its entries stay in step with the ranking, so the sort must swap both together.
    laneDistances_.clear();
    for (std::size_t i = 0; i < laneArray.size(); ++i) {
        ranking.push_back(static_cast<int>(i));
        laneDistances_.push_back(GetLaneDistance(static_cast<int>(i), lanePosition));
    }
    // This exchange sort, strictly greater only, is what settles ties.
    const std::size_t n = ranking.size();
    // The order is ascending: the nearest obstacle comes first and clear lanes, at the largest
    // float, last. Distances 8, clear, 3 rank as 2, 0, 1. Ties need not keep lane order: 5, 5, 3
    // ranks as 2, 1, 0, where a stable sort would give 2, 0, 1.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (laneDistances_[i] > laneDistances_[j]) {
                std::swap(laneDistances_[i], laneDistances_[j]);
                std::swap(ranking[i], ranking[j]);
            }
}

bool CrowdRunController::InLaneMove(const PlayerEntity* entity) const {
    return std::find(moveLaneEntityList.begin(), moveLaneEntityList.end(), entity) != moveLaneEntityList.end();
}

void CrowdRunController::MoveToLandByIndex(PlayerEntity* entity, int index, float duration,
                                           std::function<void()> onComplete) {
    (void)onComplete;  // the move's end is reported by taking the runner off the moving list
    CharacterRun* run = entity ? entity->GetCharacterRun() : nullptr;
    if (!run) return;
    // Listed before the move begins, so that a completion reported from within the call below
    // still finds the entry to remove.
    moveLaneEntityList.push_back(entity);
    const rt::Ref<CrowdRunController> self = this;
    run->MoveToLandByIndex(GetLanePositionByIndex(index), index, laneMoveMultiphier, duration, [self, entity] {
        if (!self) return;
        auto& moving = self->moveLaneEntityList;
        // The captured runner pointer is compared and not followed, so this step does not need the
        // runner to exist still.
        moving.erase(std::remove(moving.begin(), moving.end(), entity), moving.end());
    });
}

void CrowdRunController::OnEnemyAvoid(Character* character) {
    if (!isInit || isComplete) return;
    // The player's runner arrives here too, as OnLevelLoad wires its avoid event to this method.
    auto* runner = dynamic_cast<PlayerEntity*>(character);
    CharacterRun* run = runner ? runner->GetCharacterRun() : nullptr;
    if (!run) return;
    const glm::vec3 position = runner->GetPosition();
    const int lane = GetLaneIndex(position);
    RankLanes(position, ranking_);
    run->SetSafeLaneIndexList(ranking_);
    // The planned rule may answer a lane beside the road; the road ends at 0 and 4.
    const int lastLane = static_cast<int>(laneArray.size()) - 1;
    // With five lanes an answer of 5 becomes 4 and -1 becomes 0. The inner max keeps the upper
    // bound at 0 when there are no lanes, since std::clamp needs a low bound no greater than the
    // high one.
    const int target = std::clamp(run->GetSafeLaneIndex(position, lane), 0, std::max(lastLane, 0));
    // A runner that already holds the target lane stays off the moving list, so AfterFrame plans
    // for it again on the next frame.
    if (target != lane) MoveToLandByIndex(runner, target, kLaneMoveDuration, nullptr);
}
