#pragma once

#include "../data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/data/DataManager.h"
#include "game/data/NewSkinAsset.h"
#include "game/fight/Boss.h"
#include "game/fight/CharacterFight.h"
#include "game/fight/FightController.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/foundation/PoolAsset.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/UIManager.h"
#include "game/prefabs/BossTemplate.h"
#include "game/prefabs/FightEffects.h"
#include "game/prefabs/ScreenFightLayout.h"
#include "game/prefabs/UiBuilder.h"
#include "game/runner/CharacterOutfit.h"
#include "game/runner/CharacterRun.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include "game/ui/ScreenFight.h"

#include <optional>

// The boss fight on an empty stage: the data, the pool with the fight's
// effects, the game manager, the fight screen under its manager, and the
// fight controller with the real boss template. No crowd: the duel is
// opened directly with the numbers of a crowd of a given size.
class FightWorld {
public:
    FightWorld() {
        rt::Log::SetEnabled(true);
        DataManager::SetSaveFolder(folder_.path());
        DataManager::SetConfigFolder(std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config");
        app.emplace();
        rt::Input::Reset();
        data = DataManager::Create();
        data->OnInit();
        pool = rt::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        RegisterFightPrefabs(table);
        pool->poolAsset = &table;
        // The screen manager first, as in the game scene: the game manager
        // looks its popups up when it starts.
        screen = ScreenFightLayout::Build(ui::MakeCanvas("Canvas", 0)->transform());
        uiManager = rt::GameObject::Create("UIManager")->AddComponent<UIManager>();
        uiManager->arrScreens.emplace_back(screen);
        uiManager->OnInit();
        gameManager = rt::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gameManager->newSkinAsset = data->GetDataConfig<NewSkinAsset>().get();
        gameManager->OnInit();

        rt::GameObject* holder = rt::GameObject::Create("FightController");
        holder->SetActive(false);
        fight = holder->AddComponent<FightController>();
        fight->bossTemplate = &BossTemplate::Template();
        holder->SetActive(true);
        gameManager->fightController = fight;
        app->Steps(2);  // the controller finds its screen and registers
    }
    ~FightWorld() {
        rt::Time::SetTimeScale(1.0f);
        app.reset();
        rt::Input::Reset();
    }

    // A level loads (the boss appears) and the duel opens for a crowd of `crowd`.
    void OpenDuel(int crowd) {
        fight->OnLevelLoad(1);
        boss = fight->boss.get();
        fight->ApplyCrowdSize(crowd);
        fight->OnFightStart();
    }
    // One tap through the input layer: down, a frame, up.
    void Tap() {
        rt::Input::PointerDown({270.0f, 480.0f});
        app->Step();
        rt::Input::PointerUp({270.0f, 480.0f});
    }
    void Seconds(float seconds) { app->Steps(static_cast<int>(seconds * 60.0f + 0.5f)); }

    TempFolder folder_;
    std::optional<rt::App> app;
    PoolAsset table;
    DataManager* data = nullptr;
    PoolManager* pool = nullptr;
    GameManager* gameManager = nullptr;
    ScreenFight* screen = nullptr;
    UIManager* uiManager = nullptr;
    FightController* fight = nullptr;
    Boss* boss = nullptr;
};
