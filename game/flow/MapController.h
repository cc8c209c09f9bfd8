#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/flow/ILevelHandler.h"

class Level;
class MapAsset;
class Road;

// Turns a level id into the level on screen: picks the level list of the
// saved mode, keeps one level in the scene at a time, spawns its neutral
// runners a moment after it loads, and answers where things stand on the
// current road.
class MapController final : public rt::Component, public ILevelHandler {
public:
    // Seconds of real time between a level's load and its neutral runners:
    // a load replaced within this time never spawns any.
    static constexpr float kEntitySpawnDelay = 0.1f;

    const MapAsset* mapAsset_Normal = nullptr;
    const MapAsset* mapAsset_Wide = nullptr;
    const MapAsset* currentMapAsset = nullptr;
    rt::Ref<Level> level;
    rt::Ref<Road> road;
    rt::Tween levelTween;

    MapController() { SkipPerFrameHooks(); }

    // The list of the saved mode (NORMAL for mode 0, HARD otherwise), told to the game manager.
    void ReloadMapAsset();

    void OnLevelLoad(int levelId) override;
    void OnLevelStart(int levelId) override;
    void OnLevelSuccess(int levelId) override { (void)levelId; }
    void OnLevelFail(int levelId) override { (void)levelId; }

    // Removes the level now in the scene, with its neutral runners.
    void DestroyCurrentLevel();

    rt::Transform* GetBossFightTransform() const;
    rt::Transform* GetPlayerFightTransform() const;
    rt::Transform* GetBonusAreaTransform() const;
    rt::Transform* GetGateTransform() const;
    rt::Transform* GetMergeLineTransform() const;
    rt::Transform* GetBossStageTransform() const;
    rt::Transform* GetCameraFightTransform() const;
    rt::Transform* GetCastleFightTransform() const;

protected:
    void Created() override;
    void Destroyed() override;
};
