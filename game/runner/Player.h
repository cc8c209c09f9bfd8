#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tween.h"
#include "game/flow/ILevelHandler.h"
#include "game/flow/ITouchHandler.h"
#include "game/runner/CrowdSeparation.h"
#include <glm/vec3.hpp>
#include <functional>
#include <vector>

class CrowdCounter;
struct RoadArea;
class PlayerEntity;
struct NewSkinAssetData;

// The player's crowd: its members, the first member dropped onto the road
// at each level load, the finger that makes it run and steer, and the
// crowd-wide moments of a run (speed-up, the fight, the celebration, dying
// out, the revive). The crowd runs only while a finger is down, unless a
// speed-up carries it.
class Player : public rt::Component, public ILevelHandler, public ITouchHandler {
public:
    bool isTouch = false;
    float inputValue = 0.0f;
    bool isMerge = false;
    bool isSpeedUp = false;
    float speedUpValue = 2.0f;
    float speedUpTimes = 1.0f;
    float speedUpDuration = 0.0f;
    rt::Ref<rt::Transform> cachedTransform;
    std::vector<rt::Ref<PlayerEntity>> entitiesList;
    rt::Ref<PlayerEntity> firstEntity;
    rt::Tween firstEntityTween;
    int entityCollected = 0;
    int skinId = 0;
    const NewSkinAssetData* skinData = nullptr;
    int reviveCount = 0;
    // Seconds revived members stay shielded once they run again.
    static constexpr float kReviveShieldSeconds = 3.0f;
    rt::RoutineHandle C_ShowTutorial;
    // A revived crowd stands under its shields until the finger comes back.
    bool isReviveWaiting = false;
    // The crowd's number over its head; set on the scene.
    rt::Ref<CrowdCounter> crowdCounter;

    // The game manager drives OnUpdate; touch comes through the input dispatcher.
    Player();

    bool IsSpeedUp() const { return isSpeedUp; }
    void SetIsSpeedUp(bool value) { isSpeedUp = value; }
    PlayerEntity* FirstEntity() const;
    // The level's first member standing on the road at once, instead of
    // dropping in a moment later: the home screen the game opens on shows
    // it from its first frame.
    void StandFirstEntity();
    void SetFirstEntity(PlayerEntity* value);
    const rt::Tween& FirstEntityTween() const { return firstEntityTween; }
    void SetFirstEntityTween(const rt::Tween& value) { firstEntityTween = value; }

    // Touch handling
    void OnTouchDown() override;
    void OnTouchUpdate(float value) override;
    void OnTouchUp() override;
    float GetEntityMoveSpeedFactor() const { return isSpeedUp ? speedUpValue : 1.0f; }
    glm::vec3 GetEntityMoveDirection(float value) const;

    // Level handler
    void OnLevelLoad(int level) override;
    void OnLevelStart(int level) override { (void)level; }
    void OnLevelSuccess(int level) override { (void)level; }
    void OnLevelFail(int level) override { (void)level; }

    // Crowd events
    void OnUpdate(float deltaTime);
    void AddEntity(PlayerEntity* entity);
    void RemoveEntity(PlayerEntity* entity);
    void OnDead();
    void Revive();
    void EnterFight(PlayerEntity* entity);
    void OnSpeedUp() { OnSpeedUpStart(); }
    void OnSpeedUpStart();
    void OnSpeedUpComplete();
    void Celebrate();
    void Spin(std::function<void()> OnCompleted);
    void RandomSkin();
    void ShowTutorial();
    void StopTutorial();
    void DestroyCurrentLevel();

    // The skin that follows `id` in the colour cycle 1, 2, 3, 4, 1, ...
    static int NextSkinId(int id);

protected:
    void Created() override;

private:
    void SpawnFirstEntity();
    void DropFirstEntity();
    // The first member in the crowd's colours and outfit at `at`; whether the pool gave one.
    bool PlaceFirstEntity(const glm::vec3& at);
    void ReturnMembers();
    void LoseStrays(const RoadArea& road);
    void KeepMembersApart();
    void GatherAround(const glm::vec3& centre, int alive, float deltaTime);
    void HoldOnTheRoad(const RoadArea& road);
    // Writes where the three above put each member.
    void PlaceMembers();
    void UpdateCounter(int alive, float tallest);
    rt::Routine I_ShowTutorial();

    // A member alive on the road this frame, as the crowd's update found it,
    // and where the separation, the gathering and the road move it. Kept
    // side by side and read once, so that those steps go over one short list
    // instead of every member's objects, and a position written is never
    // read back (a read after a write works the world matrix out again).
    struct MemberPlace {
        PlayerEntity* entity;
        glm::vec3 from;
        glm::vec3 to;
        bool movable;  // on the ground and running: pushed and gathered
        bool jumping;
    };

    CrowdSeparation separation_;
    std::vector<MemberPlace> places_;
};
