/*
 * Sets up a headless game for the map tests and offers short ways to make runners and crowds. The
 * constructor works in a fixed order: folders, app, saved data, pool kinds, then the pool and game
 * managers. Members come out of the pool as they do in play, so a test can read effects such as
 * bursts and confetti from the change in Spawned().
 */
#pragma once

#include "../data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/foundation/PoolAsset.h"
#include "game/foundation/PoolManager.h"
#include "game/prefabs/CrowdMemberPrefab.h"
#include "game/prefabs/FightEffects.h"
#include "game/prefabs/MapPrefabs.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"

#include <filesystem>
#include <optional>

// A headless run with what the road needs around it: the saved data, the
// pool with every kind the road spawns, and the game manager.
class MapWorld {
public:
    MapWorld() {
        rt::Log::SetEnabled(true);
        // Both folders must be set before OnInit, which then works on the temporary save folder
        // and the real configuration.
        DataManager::SetSaveFolder(folder_.path());
        DataManager::SetConfigFolder(std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config");
        app_.emplace();
        DataManager::Create()->OnInit();
        RegisterMapPrefabs(poolAsset_);
        RegisterRunnerPrefabs(poolAsset_);
        RegisterFightPrefabs(poolAsset_);
        pool_ = rt::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        // The pool keeps a pointer into this object, which is one reason a MapWorld cannot be
        // copied.
        pool_->poolAsset = &poolAsset_;
        game_ = rt::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    // Ends the app while the pool asset still exists. Left to the member order, poolAsset_ would
    // be destroyed before app_, with the pool still pointing at it.
    ~MapWorld() { app_.reset(); }
    MapWorld(const MapWorld&) = delete;
    MapWorld& operator=(const MapWorld&) = delete;

    rt::App& app() { return *app_; }
    GameManager& game() { return *game_; }
    PoolManager& pool() { return *pool_; }
    template <class T>
    T& Data() {
        // There is no null check, so T must be a kind of data that the manager holds.
        return *DataManager::Instance()->GetData<T>();
    }

    // A crowd member from the pool; controlled ones belong to the player.
    PlayerEntity* Member(bool controlled, const glm::vec3& position = glm::vec3(0.0f)) {
        rt::Transform* clone =
            pool_->SpawnObject(PoolType::Player_Entity, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
        auto* member = clone->gameObject().GetComponent<PlayerEntity>();
        // Set on each call, so a clone that is used again does not keep its former side.
        member->isControl = controlled;
        return member;
    }

    // A crowd to own members, speeding up or not.
    Player* Crowd(bool speedingUp) {
        auto* crowd = rt::GameObject::Create("Player")->AddComponent<Player>();
        crowd->isSpeedUp = speedingUp;
        return crowd;
    }

    // Gives 0 while the pool has no poolDestroy yet, so a count can be taken before anything has
    // been spawned.
    int Spawned() const { return pool_->poolDestroy ? pool_->poolDestroy->spawnedCount() : 0; }

private:
    // Declared before the app so that the folder outlasts it.
    TempFolder folder_;
    std::optional<rt::App> app_;
    PoolAsset poolAsset_;
    PoolManager* pool_ = nullptr;
    GameManager* game_ = nullptr;
};
