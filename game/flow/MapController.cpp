/*
 * Swaps the level in the scene when a load call comes and gives the rest of the game access to
 * points on its road. The saved mode first selects a level list; a load then clears the old level,
 * clones the template for the id and keeps references to the clone's level and road. Neutral
 * runners follow through a delayed call, and a start call settles whether the key shows. The
 * transform getters read the road reference, so their answers change with each load.
 */
#include "game/flow/MapController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataPlayer.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/MapAsset.h"
#include "game/flow/MapEntity.h"
#include "game/flow/MapObstacle.h"
#include "game/flow/Road.h"
#include "game/foundation/PoolManager.h"
#include "game/runner/ItemKey.h"
#include "game/runner/Player.h"  // GameManager.h reads Ref<Player> inline
#include "game/services/SkyBoxController.h"

void MapController::Created() {
    GameManager::Instance()->AddLevelHandler(this);
    ReloadMapAsset();
}

void MapController::Destroyed() {
    // The game manager keeps plain pointers to its handlers and its map.
    if (GameManager* manager = rt::Runtime::Get().scenes().FindComponent<GameManager>()) {
        manager->RemoveLevelHandler(this);
        // Another controller may have registered its map since, and that one has to stay.
        if (manager->GetMap() == this) manager->RemoveMap(this);
    }
}

void MapController::ReloadMapAsset() {
    const DataPlayer* dataPlayer = DataManager::Instance()->GetData<DataPlayer>();
    // With no player data the mode counts as 0, which gives the normal list and sky box 0.
    const int mode = dataPlayer ? dataPlayer->Mode() : 0;
    SkyBoxController::Instance()->SetSkyBox(mode != 0 ? 1 : 0);
    // A level already standing is untouched; the new list counts from the next load.
    currentMapAsset = mode != 0 ? mapAsset_Wide : mapAsset_Normal;
    GameManager::Instance()->AddMap(this);
}

void MapController::OnLevelLoad(int levelId) {
    // Runs before the template lookup, so an id without a template leaves no level and no road.
    DestroyCurrentLevel();
    const rt::Prefab* levelTemplate = currentMapAsset ? currentMapAsset->GetLevel(levelId) : nullptr;
    if (!levelTemplate) return;
    rt::Transform* clone = PoolManager::Instance()->SpawnObject(levelTemplate, glm::vec3(0.0f),
                                                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
    level = clone ? clone->gameObject().GetComponent<Level>() : nullptr;
    if (!level) return;

    road = level->road;
    if (level->mapObstacle) level->mapObstacle->OnSpawn();
    if (level->mapEntity) level->mapEntity->OnDespawn();
    levelTween = rt::Tweens::DelayedCall(this, kEntitySpawnDelay, rt::Clock::Real, [this] {
        levelTween = {};
        if (level && level->mapEntity) level->mapEntity->OnSpawn();
    });
    if (road) road->SetFences(true);
}

void MapController::OnLevelStart(int levelId) {
    if (!level || !level->key) return;
    const DataLevel* dataLevel = DataManager::Instance()->GetData<DataLevel>();
    level->key->gameObject().SetActive(dataLevel && dataLevel->CanShowItemKey(levelId));
}

void MapController::DestroyCurrentLevel() {
    // The delayed call reads `level` when it fires, so one left alive would act on the next level:
    // loads at 0 s and 0.05 s would spawn runners at 0.1 s and 0.15 s, both times in the second.
    levelTween.Kill();
    levelTween = {};
    if (!level) return;
    level->Clear();
    // Out of the scene and the physics world now; freed at the end of the frame.
    level->gameObject().SetActive(false);
    rt::GameObject::Destroy(&level->gameObject());
    // Emptied now, since the object itself lives until the frame ends; the getters give null from
    // here until another road is set.
    level.reset();
    road.reset();
}

// Null without a road or when the road has no such point, so callers must check.
rt::Transform* MapController::GetBossFightTransform() const { return road ? road->GetBossFightTransform() : nullptr; }
rt::Transform* MapController::GetPlayerFightTransform() const {
    return road ? road->GetPlayerFightTransform() : nullptr;
}
rt::Transform* MapController::GetBonusAreaTransform() const { return road ? road->GetBonusAreaTransform() : nullptr; }
rt::Transform* MapController::GetGateTransform() const { return road ? road->GetGateTransform() : nullptr; }
rt::Transform* MapController::GetMergeLineTransform() const {
    return road ? road->GetMergeLineTransform() : nullptr;
}
rt::Transform* MapController::GetBossStageTransform() const { return road ? road->GetBossStageTransform() : nullptr; }
rt::Transform* MapController::GetCameraFightTransform() const {
    return road ? road->GetCameraFightTransform() : nullptr;
}
rt::Transform* MapController::GetCastleFightTransform() const {
    return road ? road->GetCastleFightTransform() : nullptr;
}
