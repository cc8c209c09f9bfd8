#pragma once
#include "engine/core/Component.h"
#include "engine/core/Listeners.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routines.h"
#include "game/flow/ILevelHandler.h"

#include <functional>
#include <string>
#include <vector>

class CameraController;
class Castle;
class Character;
class CrowdCounter;
class GameManager;
class NewSkinAsset;
class Player;
class PlayerEntity;
struct NewSkinAssetData;

// The battle of two crowds in front of a castle. The player's members run
// up and leap into a fighting line, the garrison marches out of the gate,
// then everyone chases an opponent and punches it while deaths fall on a
// fixed schedule: members are paired one to one and every paired member
// dies, the player's 1 s before its partner, so only the larger side keeps
// survivors and equal sides lose. The castle's closing show ends the level.
//
// On a castle level the controller also makes the entry: the castle goes up
// at the level's castle point when the level loads, and when the crowd
// reaches the castle the garrison is spawned and the battle prepared.
class CrowdFightController : public rt::Component, public ILevelHandler {
public:
    // The skin of every enemy member and of the defender.
    static constexpr int kEnemySkinId = 5;
    // Pairing: player i dies kFirstDeath + kDeathStep * i seconds after the
    // start, its partner kPartnerDelay later. Nobody taps in this battle, so
    // it is kept brisk: a garrison of ten falls within about four seconds.
    static constexpr float kFirstDeath = 1.5f;
    static constexpr float kDeathStep = 0.25f;
    static constexpr float kPartnerDelay = 0.5f;
    // Game seconds the garrison waits for the crowd to start its approach.
    static constexpr float kMarchDelay = 0.3f;
    // The crowd hops from the stage into its line low and quick, so it is
    // seen arriving across the field rather than dropping out of the sky.
    static constexpr float kHopHeight = 2.5f;
    static constexpr float kHopTime = 0.6f;
    // How high over a side's centre its head count floats.
    static constexpr float kCountHeight = 3.4f;
    // The longest the approach may take, in game seconds, before the battle starts anyway.
    static constexpr float kApproachLimit = 15.0f;

    // Set on the scene.
    const NewSkinAsset* newSkinAsset = nullptr;
    rt::Ref<rt::Transform> playerContainer;
    rt::Ref<rt::Transform> enemyContainer;
    rt::Ref<Castle> castle;
    float radius = 4.0f;
    // Each side's head count over it, from the moment the crowds meet until
    // the side is gone, in the side's own colour; each fall pops it.
    rt::Ref<CrowdCounter> playerCounter;
    rt::Ref<CrowdCounter> enemyCounter;

    // The defender stands a head taller than the garrison.
    static constexpr float kDefenderSize = 1.3f;

    // Run-time state.
    std::vector<rt::Ref<PlayerEntity>> playerEntityList;
    std::vector<rt::Ref<PlayerEntity>> enemyEntityList;
    const NewSkinAssetData* enemySkin = nullptr;
    bool isInit = false;
    bool isStart = false;
    bool isComplete = false;
    rt::Ref<GameManager> gameManager;
    rt::Ref<CameraController> cameraController;

    // Only the first call of a battle counts.
    void Initiate(const std::vector<PlayerEntity*>& players, const std::vector<PlayerEntity*>& enemies);
    void OnFightPrepare();
    void OnFightStart();
    void RandomPlayerTarget();
    void RandomEnemyTarget();
    void OnPlayerDead(Character* character);
    void OnEnemyDead(Character* character);
    void OnFightComplete();
    void OnFightWin();
    void OnFightLose();
    void RandomPlayerPosition();
    void RandomEnemyPosition();
    void RandomPlayerDead();
    void RandomEnemyDead();

    // A new level: the last battle's fighters go back to the pool; on a
    // castle level the castle stands at its point, reset, defender in the
    // enemy skin.
    void OnLevelLoad(int level) override;
    void OnLevelStart(int level) override { (void)level; }
    void OnLevelComplete(int level) override { (void)level; }
    // The counts leave with the level: the result screen stands alone.
    void OnLevelSuccess(int level) override;
    void OnLevelFail(int level) override;

    // The castle goes up at `point`: a fresh look, flags down, a defender
    // from the pool in the enemy skin by the enemy flag.
    void PrepareCastle(const rt::Transform& point);
    // The crowd reached the castle: the garrison of the castle's record
    // (at least one) comes out of the pool and the battle is prepared.
    void EnterCastle(Player* crowd, const std::string& castleKey);

protected:
    void Created() override;
    void Frame() override;
    void AfterFrame() override;

private:
    struct Side {
        std::vector<rt::Ref<PlayerEntity>>* list;
        std::vector<rt::ListenerId>* subscriptions;
    };

    rt::Routine I_Register();
    rt::Routine I_Prepare();
    rt::Routine I_Repeat(float first, float every, void (CrowdFightController::*each)());
    void Join(PlayerEntity* member, Side side, void (CrowdFightController::*onDead)(Character*));
    // Removes `character` from its side; true when it was listed there.
    bool Leave(Character* character, Side side);
    void Retarget(Character* dead, const std::vector<rt::Ref<PlayerEntity>>& hunters,
                  const std::vector<rt::Ref<PlayerEntity>>& prey);
    void ChaseRandom(PlayerEntity* hunter, const std::vector<rt::Ref<PlayerEntity>>& prey);
    void Scatter(const std::vector<rt::Ref<PlayerEntity>>& members);
    // Keeps `counter` over the middle of `side`, showing its size, while the
    // side stands.
    static void ShowCount(CrowdCounter* counter, const std::vector<rt::Ref<PlayerEntity>>& side);
    void ShowCounters();
    void HideCounters();
    void KillRandom(const std::vector<rt::Ref<PlayerEntity>>& members);
    void ReturnFighters();
    Side PlayerSide() { return {&playerEntityList, &playerSubscriptions_}; }
    Side EnemySide() { return {&enemyEntityList, &enemySubscriptions_}; }

    std::vector<rt::ListenerId> playerSubscriptions_;
    std::vector<rt::ListenerId> enemySubscriptions_;
    rt::RoutineHandle prepareRoutine_;
    rt::RoutineHandle playerTargetTimer_;
    rt::RoutineHandle enemyTargetTimer_;
    int ready_ = 0;
    bool countsShown_ = false;
    int approachCount_ = 0;        // members whose leap must land
    double approachEndsAt_ = 0.0;  // game time the battle starts anyway
};
