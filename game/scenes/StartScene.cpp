/*
 * Assembles the objects that exist before the first scene loads. Build creates them in sequence,
 * and the pool, audio and shader helpers share one pattern: the holder is switched off, the
 * component is added and given its input, then the holder is switched on, so the component wakes
 * with its data already set. The pool's table is built once and passed on by address.
 */
#include "game/scenes/StartScene.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "game/data/DataManager.h"
#include "game/scenes/Master.h"
#include "game/foundation/PoolAsset.h"
#include "game/foundation/PoolManager.h"
#include "game/prefabs/CrowdMemberPrefab.h"
#include "game/prefabs/FightEffects.h"
#include "game/prefabs/LoadingOverlay.h"
#include "game/prefabs/MapPrefabs.h"
#include "game/prefabs/ScreenRunLayout.h"
#include "game/services/AdsAndAnalyticsServices.h"
#include "game/services/AudioManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/ShaderVariantPreloader.h"

#include <memory>

namespace {

// Every kind the game spawns: the road's obstacles, pickups and effects, the
// crowd member, and the fight's effects.
const PoolAsset& GamePoolTable() {
    // Filled on the first call and kept for the whole run, because BuildPool hands out its
    // address.
    static const PoolAsset table = [] {
        PoolAsset rows;
        RegisterMapPrefabs(rows);
        RegisterRunnerPrefabs(rows);
        RegisterFightPrefabs(rows);
        return rows;
    }();
    return table;
}

void BuildPool() {
    rt::GameObject* holder = rt::GameObject::Create("PoolManager");
    holder->SetActive(false);
    holder->AddComponent<PoolManager>()->poolAsset = &GamePoolTable();
    holder->SetActive(true);
}

void BuildAudio() {
    rt::GameObject* holder = rt::GameObject::Create("AudioManager");
    holder->SetActive(false);  // its clips are in place before it wakes
    holder->AddComponent<AudioManager>()->audioAsset =
        std::make_shared<AudioAsset>(AudioAsset::FromSynth(rt::AudioSystem::Sounds()));
    holder->SetActive(true);
}

void BuildShaderWarmUp(rt::RenderBackend* shaders) {
    rt::GameObject* holder = rt::GameObject::Create("ShaderVariantPreloader");
    holder->SetActive(false);
    holder->AddComponent<ShaderVariantPreloader>()->target = shaders;
    holder->SetActive(true);
    rt::GameObject::DontDestroyOnLoad(holder);
}

}  // namespace

void StartScene::Build(rt::RenderBackend* shaders) {
    BuildShaderWarmUp(shaders);
    // Master can come before the data manager: its start-up routine waits until one exists.
    rt::GameObject::Create("Master")->AddComponent<Master>();
    rt::GameObject::DontDestroyOnLoad(&DataManager::Create()->gameObject());
    BuildPool();
    BuildAudio();
    // Must follow the data manager: AnalyticsReporter loads its saved value through it on
    // creation.
    CreateAdsAndAnalyticsServices();
    NotificationManager::Create();
    BuildLoadingOverlay();
    ScreenRunLayout::Build();
}
