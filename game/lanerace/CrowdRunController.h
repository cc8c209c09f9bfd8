#pragma once

#include "engine/core/Component.h"
#include "engine/core/Listeners.h"
#include "engine/core/Object.h"
#include "engine/routine/Routines.h"
#include "game/data/CrowdRunAsset.h"
#include "game/flow/ILevelHandler.h"
#include "game/flow/ITouchHandler.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CameraController;
class Character;
class NewSkinAsset;
class PlayerEntity;
class ScreenRun;
namespace rt {
class Transform;
}

// One stage of the lane race per load of its scene: the player's runner and
// a field of enemy runners on five lanes full of obstacles. The stage is won
// when the runners still alive (the player included) fall to the stage's
// target, lost when the player's runner dies, with one revive offer. The
// run screen drives its start, pause and revive; the controller drives its
// own lifecycle, without the game manager.
class CrowdRunController : public rt::Component, public ILevelHandler, public ITouchHandler {
public:
    // Set on the scene.
    NewSkinAsset* skinAsset = nullptr;
    std::shared_ptr<CrowdRunAsset> crowdRunAsset;
    rt::Ref<PlayerEntity> playerEntity;
    std::vector<rt::Ref<PlayerEntity>> enemyEntityList;
    std::vector<rt::Ref<rt::Transform>> laneArray;
    float laneWidth = 8.33f;
    float laneEntityDistance = 1.0f;
    float laneMoveMultiphier = 1.0f;
    rt::Ref<rt::Transform> playerContainer;
    rt::Ref<rt::Transform> enemyContainer;
    rt::Ref<CameraController> cameraController;

    // Run-time state.
    int stageId = 0;
    CrowdRunAssetData stageData;
    int playSkin = 0;  // the skin id of the player's runner
    int enemyEntityListCount = 0;
    std::vector<PlayerEntity*> laneEntityList;
    std::vector<PlayerEntity*> moveLaneEntityList;
    bool isInit = false;
    bool isStart = false;
    bool isPause = false;
    bool isComplete = false;
    bool isRevive = false;
    bool isTouch = false;

    // How far ahead a lane is looked along, and how wide the look is.
    static constexpr float kSafeLaneRadius = 4.166667f;
    static constexpr float kSafeLaneDistance = 100.0f;
    static constexpr float kLaneMoveDuration = 0.625f;

    // Level handler: the level is the stage id for the load; the rest ignore it.
    void OnLevelLoad(int level) override;
    void OnLevelStart(int level) override;
    void OnLevelComplete(int level) override;
    void OnLevelSuccess(int level) override;
    void OnLevelFail(int level) override;

    // Touch handler: a drag steers the player's runner.
    void OnTouchDown() override { isTouch = true; }
    void OnTouchUpdate(float value) override;
    void OnTouchUp() override { isTouch = false; }

    // Called by the run screen.
    void OnPauseGame();
    void OnUnPauseGame();
    void OnReviveSuccess();
    void OnReviveFail();

    void OnPlayerDead(Character* character);
    void OnEnemyDead(Character* character);

    // Lanes. The index of a point: the first lane whose local x holds it, 2
    // when none does.
    int GetLaneIndex(const glm::vec3& lanePosition) const;
    // A lane's world position; lane 0's for any index that is not a later lane.
    glm::vec3 GetLanePositionByIndex(int laneIndex) const;
    // Every lane, most blocked first and clearest last.
    std::vector<int> GetSafeLaneIndexList(const glm::vec3& lanePosition) const;
    // How far ahead of the point the lane's first obstacle is; the largest
    // float when there is none within the look.
    float GetLaneDistance(int laneIndex, const glm::vec3& lanePosition) const;
    void MoveToLandByIndex(PlayerEntity* entity, int index, float duration, std::function<void()> onComplete);
    // An enemy runner's lane decision of this frame.
    void OnEnemyAvoid(Character* character);

    // The runners still in the race, the player's included.
    int RunnersLeft() const { return static_cast<int>(laneEntityList.size()) + 1; }

protected:
    void Begin() override;
    void Frame() override;
    void AfterFrame() override;
    void PhysicsStep() override;

private:
    rt::Routine I_StartUp();
    ScreenRun* Screen() const;
    void PrepareRunner(PlayerEntity& runner, const struct NewSkinAssetData* skin);
    void PlaceOnGrid();
    // Wins the stage once the runners left are down to its target.
    void DecideStage();
    bool InLaneMove(const PlayerEntity* entity) const;
    void Run(PlayerEntity& runner, float deltaTime);
    void Stop(PlayerEntity& runner);

    // The ranking into `ranking`, reusing its storage: it runs per runner per frame.
    void RankLanes(const glm::vec3& lanePosition, std::vector<int>& ranking) const;
    void ListenToDeath(PlayerEntity& runner, bool isPlayer);
    void StopListeningToDeath(Character* character);

    rt::RoutineHandle startUp_;
    // The death listener of each runner that has one, to take it off again.
    std::vector<std::pair<Character*, rt::ListenerId>> deathListeners_;
    std::vector<int> ranking_;
    mutable std::vector<float> laneDistances_;
};
