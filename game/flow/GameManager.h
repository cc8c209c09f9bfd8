#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routines.h"
#include "game/data/RewardType.h"
#include "game/flow/ILevelHandler.h"
#include "game/foundation/SceneSingleton.h"

#include <glm/vec4.hpp>

#include <functional>
#include <string>
#include <vector>

class CameraController;
class CrowdFightController;
class DataLevel;
class FightController;
class MapController;
class NewSkinAsset;
struct NewSkinAssetData;
class Player;
class PlayerEntity;
class PopupRate;
namespace rt {
class Transform;
}

// Owns the life of a level: load, start, win, lose, revive, reset, next;
// broadcasts each moment to the registered level handlers, keeps the run
// state several parts share, and scales game time for slow-motion moments.
class GameManager : public SceneSingleton<GameManager> {
public:
    // Authored references.
    NewSkinAsset* newSkinAsset = nullptr;
    rt::Ref<FightController> fightController;
    rt::Ref<CrowdFightController> crowdFightController;
    rt::Ref<CameraController> cameraController;

    // Run state.
    int coinCollected = 0;
    float coinFactor = 0.0f;
    float levelTime = 0.0f;
    float levelRange = 0.0f;
    int maxLevel = 0;
    int amountSeconds = 0;
    int skinId = 0;
    bool cachedIsBonusLevel = false;
    int cachedEnemiesTotal = 0;
    std::string cachedLevelName;
    float cachedTimeScale = 1.0f;

    void OnInit();
    void OnUpdate(float deltaTime);

    bool IsLevelStart() const { return isLevelStart; }
    void SetIsLevelStart(bool value) { isLevelStart = value; }
    bool IsLevelFight() const { return isLevelFight; }

    void LoadLevel(int level);
    void StartLevel(int level);
    void WinLevel(int level);
    void LoseLevel(int level, bool canRevive);
    void NextLevel();
    void ContinueLevel();
    void ResetLevel();
    // The run stands still and its crowd lets go of the finger, until
    // ResumeRun; then it waits for the finger to come down again.
    void PauseRun();
    void ResumeRun();
    void DestroyLevel();
    void OnEnterFight(PlayerEntity* entity);

    // A handler that is a scene object is held weakly as well: destroyed
    // without leaving the list, it is passed over and dropped, never called.
    void AddLevelHandler(ILevelHandler* levelHandler);
    // Removed while a broadcast runs, a handler is told nothing more of it.
    bool RemoveLevelHandler(ILevelHandler* levelHandler);
    // In the order the level's moments reach them: the order they registered.
    std::vector<ILevelHandler*> LevelHandlers() const;

    void AddPlayer(Player* value);
    Player* GetPlayer() const;
    void AddMap(MapController* value);
    void RemoveMap(MapController* value);
    MapController* GetMap() const;

    // Queries
    std::string GetLevelText(int currentLevelId) const;
    int GetCurrentLevel() const;
    float GetLevelToLog() const;
    float GetLevelProgress() const;
    bool IsLevelBonus() const;
    // The loaded level ends in the castle battle.
    bool IsLevelCastle() const;
    bool HasReward() const;
    bool IsRewardAds() const;
    float GetRewardPercent() const;
    RewardType GetReward() const;
    glm::vec4 GetPlayerColor() const;
    glm::vec4 GetBossColor() const;
    const NewSkinAssetData* SkinData() const { return skinData; }
    // The crowd's colour step changes the current skin for every later level.
    void SetSkinData(const NewSkinAssetData* value) { skinData = value; }

    rt::Transform* GetBossStageTransform() const;
    rt::Transform* GetCameraFightTransform() const;
    rt::Transform* GetPlayerFightTransform() const;
    rt::Transform* GetBossFightTransform() const;
    rt::Transform* GetBonusAreaTransform() const;
    rt::Transform* GetGateTransform() const;
    rt::Transform* GetCastleFightTransform() const;

    // Time scale
    void SetTimeScale(float value);
    void SetTimeScale(float value, float duration, std::function<void()> OnCompleted = nullptr);
    void ResumeTimeScale();

protected:
    void Begin() override;

private:
    template <typename Each>
    void Broadcast(Each each);
    // The level loaded for an id: ids past maxLevel wrap, a remainder of 0 gives 1.
    int WrapLevel(int level) const;
    // The level number the player sees for a stored level id.
    int DisplayNumber(int currentLevelId) const;
    rt::Routine I_CountSeconds();
    rt::Routine I_SetTimeScale(float value, float duration, std::function<void()> OnCompleted);

    rt::Ref<Player> player;
    rt::Ref<MapController> map;
    struct LevelHandlerEntry {
        ILevelHandler* handler = nullptr;  // null once removed mid-broadcast
        rt::Ref<rt::Object> object;        // set when the handler is a scene object
        bool isObject = false;
        ILevelHandler* Live() const { return isObject && !object ? nullptr : handler; }
    };
    std::vector<LevelHandlerEntry> levelHandlerList;
    int broadcasting = 0;
    DataLevel* dataLevel = nullptr;
    const NewSkinAssetData* skinData = nullptr;
    PopupRate* popupRate = nullptr;
    bool isLevelStart = false;
    bool isLevelFight = false;
    // The crowd had the finger when the run was paused: past the end line it has let go for good.
    bool pausedWithTouch = false;
    rt::RoutineHandle secondsRoutine;
    rt::RoutineHandle timeScaleRoutine;
};
