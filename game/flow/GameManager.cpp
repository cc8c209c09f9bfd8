#include "game/flow/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataPlayer.h"
#include "game/data/NewSkinAsset.h"
#include "game/fight/Boss.h"
#include "game/fight/CrowdFightController.h"
#include "game/fight/FightController.h"
#include "game/flow/Level.h"
#include "game/flow/MapAsset.h"
#include "game/flow/MapController.h"
#include "game/flow/NewInputManager.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/UIManager.h"
#include "game/runner/Player.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/AudioManager.h"
#include "game/ui/PopupCurrency.h"
#include "game/ui/PopupRate.h"
#include "game/ui/ScreenInGame.h"
#include "game/ui/ScreenLoseGame.h"
#include "game/ui/ScreenWinGame.h"

#include <algorithm>
#include <cstdint>
#include <glm/gtx/color_space.hpp>
#include <stdexcept>

namespace {

glm::vec4 RandomColor() {
    // Hue, saturation and value each uniform in [0, 1], drawn one after
    // another from the last: the order of a constructor's arguments is each
    // compiler's own, and a seed must draw them alike on every build (the
    // desktop's compiler always drew the value first).
    const float value = rt::Random::Value();
    const float saturation = rt::Random::Value();
    const float hue = rt::Random::Value() * 360.0f;
    const glm::vec3 rgb = glm::rgbColor(glm::vec3(hue, saturation, value));
    return {rgb, 1.0f};
}

int CurrentLevelId() { return DataManager::Instance()->GetData<DataLevel>()->CurrentLevelId(); }

}  // namespace

void GameManager::Begin() {
    rt::Time::SetTargetFrameRate(60);
    rt::Time::SetVSyncCount(0);
}

void GameManager::OnInit() {
    DataManager* data = DataManager::Instance();
    dataLevel = data->GetData<DataLevel>();
    skinId = data->GetData<DataPlayer>()->SkinId();
    if (!newSkinAsset) newSkinAsset = data->GetDataConfig<NewSkinAsset>().get();
    skinData = newSkinAsset ? newSkinAsset->FindByID(skinId) : nullptr;
    popupRate = UIManager::Instance()->GetPopup<PopupRate>();
}

void GameManager::OnUpdate(float deltaTime) {
    if (!isLevelStart) return;
    levelTime += deltaTime;
    if (player) player->OnUpdate(deltaTime);
}

template <typename Each>
void GameManager::Broadcast(Each each) {
    // A handler may register another while the broadcast runs; it is told
    // from the next broadcast on. Entries leave the list only between broadcasts.
    const std::size_t count = levelHandlerList.size();
    ++broadcasting;
    for (std::size_t i = 0; i < count; ++i)
        if (ILevelHandler* handler = levelHandlerList[i].Live()) each(*handler);
    if (--broadcasting == 0)
        std::erase_if(levelHandlerList, [](const LevelHandlerEntry& entry) { return !entry.Live(); });
}

void GameManager::AddLevelHandler(ILevelHandler* levelHandler) {
    auto* object = dynamic_cast<rt::Object*>(levelHandler);
    levelHandlerList.push_back({levelHandler, object, object != nullptr});
}

bool GameManager::RemoveLevelHandler(ILevelHandler* levelHandler) {
    const auto it = std::find_if(levelHandlerList.begin(), levelHandlerList.end(), [&](const LevelHandlerEntry& entry) {
        return entry.Live() && entry.handler == levelHandler;
    });
    if (it == levelHandlerList.end()) return false;
    if (broadcasting > 0) it->handler = nullptr;
    else levelHandlerList.erase(it);
    return true;
}

std::vector<ILevelHandler*> GameManager::LevelHandlers() const {
    std::vector<ILevelHandler*> live;
    for (const LevelHandlerEntry& entry : levelHandlerList)
        if (ILevelHandler* handler = entry.Live()) live.push_back(handler);
    return live;
}

void GameManager::AddPlayer(Player* value) { player = value; }
Player* GameManager::GetPlayer() const { return player.get(); }
MapController* GameManager::GetMap() const { return map.get(); }

void GameManager::AddMap(MapController* value) {
    map = value;
    maxLevel = value && value->currentMapAsset ? static_cast<int>(value->currentMapAsset->levelsList.size()) : 0;
}

void GameManager::RemoveMap(MapController* value) {
    (void)value;
    map.reset();
}

void GameManager::LoadLevel(int level) {
    isLevelStart = false;
    isLevelFight = false;
    level = WrapLevel(level);
    coinCollected = 0;
    coinFactor = 0.0f;
    AudioManager::Instance()->PlayMusic(AudioType::MUSIC, 0.5f, true);
    NewInputManager::Instance()->RemoveTouchHandler(player.get());
    Broadcast([level](ILevelHandler& h) { h.OnLevelLoad(level); });
}

void GameManager::StartLevel(int level) {
    if (map && map->level) {
        cachedIsBonusLevel = map->level->isBonusLevel;
        cachedEnemiesTotal = map->level->entityTotal;
        cachedLevelName = map->level->levelName;
    }
    // What the run changes (coins, keys) reaches the store with its end, in one piece.
    DataManager::Instance()->HoldSaves();
    NewInputManager::Instance()->AddTouchHandler(player.get());
    Broadcast([level](ILevelHandler& h) { h.OnLevelStart(level); });
    levelTime = 0.0f;
    rt::Transform* mergeLine = map ? map->GetMergeLineTransform() : nullptr;
    levelRange = mergeLine ? mergeLine->position().z - 10.0f : 0.0f;
    UIManager* ui = UIManager::Instance();
    if (ScreenInGame* screen = ui->ShowScreen<ScreenInGame>()) screen->UpdateTime();
    ui->ShowPopup<PopupCurrency>();
    AnalyticsReporter::Instance()->LogLevelPlayEvent(GetLevelToLog());
    rt::StopRoutine(secondsRoutine);
    amountSeconds = 0;
    secondsRoutine = rt::StartRoutine(this, I_CountSeconds());
}

rt::Routine GameManager::I_CountSeconds() {
    for (;;) {
        co_await rt::WaitSeconds{1.0f};
        ++amountSeconds;
    }
}

void GameManager::WinLevel(int level) {
    // The win lands in the store whole the moment it is won: the run's coins
    // and keys, the next level id, the boss counter, the outfit progress and
    // the gold the win screen owes (ScreenWinGame). A game killed on the win
    // screen then neither replays the level nor loses its gold.
    DataManager* data = DataManager::Instance();
    data->HoldSaves();
    FrameworkUtility::Guarded([&] {
        AnalyticsReporter* analytics = AnalyticsReporter::Instance();
        const rt::DateTime firstTime = DataManager::Instance()->GetFirstStartTime();
        const float levelToLog = GetLevelToLog();
        analytics->LogEndgameEvent(levelToLog, true);
        analytics->LogPassedLevelOnFirstDayEvent(firstTime, levelToLog);
        analytics->LogTimeToPassLevelOnFirstDayEvent(firstTime, levelToLog, amountSeconds);
        analytics->LogTimePlayPerLevel(levelToLog, amountSeconds);
        dataLevel->PassLevel();
        Broadcast([level](ILevelHandler& h) { h.OnLevelSuccess(level); });
        UIManager* ui = UIManager::Instance();
        ui->HideScreen<ScreenInGame>();
        rt::StopRoutine(secondsRoutine);
        if (ScreenWinGame* screen = ui->ShowScreen<ScreenWinGame>()) screen->SetvisibilityEffect(true);
        if (isLevelFight) dataLevel->PassHighestLevel();
        AudioManager::Instance()->PlaySound(AudioType::SFX_WIN);
    });
    data->CommitSaves();
}

void GameManager::LoseLevel(int level, bool canRevive) {
    DataManager::Instance()->CommitSaves();  // the run's coins and keys are the player's
    Broadcast([level](ILevelHandler& h) { h.OnLevelFail(level); });
    rt::StopRoutine(secondsRoutine);
    UIManager* ui = UIManager::Instance();
    ui->HideScreen<ScreenInGame>();
    if (ScreenLoseGame* screen = ui->ShowScreen<ScreenLoseGame>()) screen->SetButtonRevive(canRevive);
    AnalyticsReporter::Instance()->LogEndgameEvent(GetLevelToLog(), false);
    AudioManager::Instance()->PlaySound(AudioType::SFX_LOSE);
}

void GameManager::NextLevel() {
    FrameworkUtility::Guarded([&] {
        const int current = CurrentLevelId();
        LoadLevel(current);
        // At start-up the screen manager registers its popups after this
        // manager's OnInit, so the first look may have found none.
        if (!popupRate) popupRate = UIManager::Instance()->GetPopup<PopupRate>();
        if (popupRate && popupRate->CanShow(current)) UIManager::Instance()->ShowPopup<PopupRate>();
    });
}

void GameManager::ContinueLevel() {
    DataManager::Instance()->HoldSaves();  // the run goes on
    if (player) player->Revive();
    UIManager* ui = UIManager::Instance();
    ui->HideScreen<ScreenLoseGame>();
    ui->ShowScreen<ScreenInGame>();
}

void GameManager::ResetLevel() {
    DataManager::Instance()->CommitSaves();  // a run given up keeps what it took
    LoadLevel(CurrentLevelId());
    UIManager* ui = UIManager::Instance();
    ui->HideScreen<ScreenInGame>();
    ui->HideScreen<ScreenWinGame>();
    ui->HideScreen<ScreenLoseGame>();
}

void GameManager::PauseRun() {
    SetTimeScale(0.0f);
    NewInputManager* input = NewInputManager::Instance();
    pausedWithTouch = player && input->touchHandler == player.get();
    if (!pausedWithTouch) return;
    input->RemoveTouchHandler(player.get());
    player->OnTouchUp();
}

void GameManager::ResumeRun() {
    ResumeTimeScale();
    if (pausedWithTouch) NewInputManager::Instance()->AddTouchHandler(player.get());
    pausedWithTouch = false;
}

void GameManager::DestroyLevel() {
    if (player) player->DestroyCurrentLevel();
    if (map) map->DestroyCurrentLevel();
}

void GameManager::OnEnterFight(PlayerEntity* entity) {
    isLevelFight = true;
    NewInputManager::Instance()->RemoveTouchHandler(player.get());
    // A castle level's crowd reaches the castle, not the boss's stage.
    if (IsLevelCastle()) {
        if (crowdFightController) crowdFightController->EnterCastle(player.get(), map->level->castleKey);
    } else if (fightController) {
        fightController->Initiate(entity);
    }
    UIManager::Instance()->HideScreen<ScreenInGame>();
}

int GameManager::WrapLevel(int level) const {
    if (maxLevel <= 0 || level <= maxLevel) return level;
    level %= maxLevel;
    return level == 0 ? 1 : level;
}

int GameManager::DisplayNumber(int currentLevelId) const {
    // Past the last authored level the stored id keeps counting up while the
    // loaded level wraps, and the wrap never comes back to the last level (a
    // bonus one in the shipped lists). So count the levels really loaded for
    // ids 1..currentLevelId, bonus ones aside: the number never repeats.
    // Ids 1..maxLevel load themselves; every later block of maxLevel ids loads
    // levels 1..maxLevel-1 and then level 1 again (the wrap of a multiple), so
    // the count is worked out per block rather than id by id.
    const MapAsset* asset = map ? map->currentMapAsset : nullptr;
    if (!asset || asset->levelsList.empty() || maxLevel <= 0 || currentLevelId <= 0) return currentLevelId;
    auto counted = [asset](int id) {
        const LevelTemplate* level = asset->GetLevel(id);
        return !level || !level->isBonusLevel ? 1 : 0;
    };
    auto countedUpTo = [&counted](int last) {  // among levels 1..last
        int count = 0;
        for (int id = 1; id <= last; ++id) count += counted(id);
        return count;
    };
    if (currentLevelId <= maxLevel) return countedUpTo(currentLevelId);
    const std::int64_t perBlock = countedUpTo(maxLevel - 1) + counted(1);
    const std::int64_t blocks = (currentLevelId - maxLevel) / maxLevel;
    const int rest = (currentLevelId - maxLevel) % maxLevel;
    return static_cast<int>(countedUpTo(maxLevel) + blocks * perBlock + countedUpTo(rest));
}

std::string GameManager::GetLevelText(int currentLevelId) const {
    if (map && map->level && map->level->isBonusLevel) return "BONUS";
    return std::to_string(DisplayNumber(currentLevelId));
}

int GameManager::GetCurrentLevel() const { return DisplayNumber(CurrentLevelId()); }

float GameManager::GetLevelToLog() const {
    const int n = GetCurrentLevel();
    const std::string name = map && map->level ? map->level->levelName : cachedLevelName;
    if (name.size() < 4) return static_cast<float>(n);
    float levelToLog = 0.0f;
    FrameworkUtility::Guarded([&] {
        // stof would read "12.A" as 12 without a word, so the digit is checked first.
        const char last = name.back();
        if (last < '0' || last > '9') throw std::invalid_argument("level name '" + name + "' does not end in a digit");
        levelToLog = std::stof(std::to_string(n) + "." + last);
    });
    return levelToLog;
}

float GameManager::GetLevelProgress() const {
    if (!player || levelRange <= 0.0f) return 0.0f;
    return std::clamp(player->transform().position().z / levelRange, 0.0f, 1.0f);
}

bool GameManager::IsLevelBonus() const { return dataLevel && dataLevel->IsLevelBonus(); }
bool GameManager::IsLevelCastle() const { return map && map->level && map->level->IsCastleLevel(); }
bool GameManager::HasReward() const { return !IsLevelBonus() && dataLevel && dataLevel->HasReward(); }
bool GameManager::IsRewardAds() const { return dataLevel && dataLevel->IsRewardAds(); }
float GameManager::GetRewardPercent() const { return dataLevel ? dataLevel->GetRewardPercent() : 0.0f; }
RewardType GameManager::GetReward() const { return dataLevel ? dataLevel->GetReward() : RewardType{}; }

glm::vec4 GameManager::GetPlayerColor() const { return skinData ? skinData->mainColor : RandomColor(); }

glm::vec4 GameManager::GetBossColor() const {
    if (fightController && fightController->boss) return fightController->boss->bossVisualData.mainColor;
    // At the castle the enemies stand in for the boss: their hits splash in their own colour.
    if (IsLevelCastle() && crowdFightController && crowdFightController->enemySkin)
        return crowdFightController->enemySkin->mainColor;
    return RandomColor();
}

rt::Transform* GameManager::GetBossStageTransform() const { return map ? map->GetBossStageTransform() : nullptr; }
rt::Transform* GameManager::GetCameraFightTransform() const { return map ? map->GetCameraFightTransform() : nullptr; }
rt::Transform* GameManager::GetPlayerFightTransform() const { return map ? map->GetPlayerFightTransform() : nullptr; }
rt::Transform* GameManager::GetBossFightTransform() const { return map ? map->GetBossFightTransform() : nullptr; }
rt::Transform* GameManager::GetBonusAreaTransform() const { return map ? map->GetBonusAreaTransform() : nullptr; }
rt::Transform* GameManager::GetGateTransform() const { return map ? map->GetGateTransform() : nullptr; }
rt::Transform* GameManager::GetCastleFightTransform() const { return map ? map->GetCastleFightTransform() : nullptr; }

void GameManager::SetTimeScale(float value) {
    cachedTimeScale = rt::Time::timeScale();
    rt::Time::SetTimeScale(value);
}

void GameManager::SetTimeScale(float value, float duration, std::function<void()> OnCompleted) {
    // A slow motion cut short by another must not hand its own scale to the
    // next one as the time to return to, or the game would stay slowed for
    // good (the boss's special attack, then the finishing blow).
    if (!rt::Routines::Get().IsRunning(timeScaleRoutine)) cachedTimeScale = rt::Time::timeScale();
    rt::StopRoutine(timeScaleRoutine);
    timeScaleRoutine = rt::StartRoutine(this, I_SetTimeScale(value, duration, std::move(OnCompleted)));
}

rt::Routine GameManager::I_SetTimeScale(float value, float duration, std::function<void()> OnCompleted) {
    rt::Time::SetTimeScale(value);
    co_await rt::WaitSeconds{duration};
    rt::Time::SetTimeScale(cachedTimeScale);
    if (OnCompleted) OnCompleted();
}

void GameManager::ResumeTimeScale() { rt::Time::SetTimeScale(cachedTimeScale); }
