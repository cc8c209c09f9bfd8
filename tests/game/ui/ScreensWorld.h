#pragma once

#include "../data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataPlayer.h"
#include "game/flow/GameManager.h"
#include "game/flow/ILevelHandler.h"
#include "game/flow/MapController.h"
#include "game/foundation/AutoDespawn.h"
#include "game/foundation/PoolAsset.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/UIManager.h"
#include "game/prefabs/PopupCurrencyLayout.h"
#include "game/prefabs/ScreenHomeLayout.h"
#include "game/prefabs/ScreenInGameLayout.h"
#include "game/prefabs/ScreenLoseGameLayout.h"
#include "game/prefabs/ScreenWinGameLayout.h"
#include "game/runner/Player.h"
#include "game/ui/PopupCurrency.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenInGame.h"
#include "game/ui/ScreenLoseGame.h"
#include "game/ui/ScreenWinGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

// Counts the level moments the game manager broadcasts.
struct LevelRecorder : ILevelHandler {
    std::vector<int> loads, starts;
    void OnLevelLoad(int level) override { loads.push_back(level); }
    void OnLevelStart(int level) override { starts.push_back(level); }
    void OnLevelSuccess(int) override {}
    void OnLevelFail(int) override {}
};

// A headless run with the game's data on a fresh save folder, the game
// manager, the pool with the screens' effects, and the home, run, result
// screens and gold counter registered with the screen manager, as the
// scene builds them. The window is 540 x 960: half the reference canvas.
struct ScreensWorld : ::testing::Test {
    TempFolder folder;
    rt::App app;
    PoolAsset poolAsset;
    rt::Prefab effect{"Effect", [](rt::Transform* parent) {
                          rt::GameObject* object = rt::GameObject::Create("Effect", parent);
                          object->AddComponent<AutoDespawn>();
                          return object;
                      }};
    LevelRecorder levels;
    DataManager* data = nullptr;
    GameManager* game = nullptr;
    UIManager* ui = nullptr;
    ScreenHome* home = nullptr;
    ScreenInGame* inGame = nullptr;
    ScreenWinGame* win = nullptr;
    ScreenLoseGame* lose = nullptr;
    PopupCurrency* currency = nullptr;

    ScreensWorld() {
        rt::UiEvents::Reset();
        rt::Haptics::SetEnabled(true);
        rt::Haptics::ClearRecorded();
        DataManager::SetSaveFolder(folder.path());
        DataManager::SetConfigFolder(std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config");
        data = DataManager::Create();
        data->OnInit();
        poolAsset.Add(PoolType::FX_Upgrade, &effect);
        poolAsset.Add(PoolType::FX_8_2, &effect);
        PoolManager::Instance()->poolAsset = &poolAsset;
        game = rt::GameObject::Create("GameManager")->AddComponent<GameManager>();
        game->OnInit();
        game->AddLevelHandler(&levels);

        home = BuildScreenHome();
        inGame = BuildScreenInGame();
        win = BuildScreenWinGame();
        lose = BuildScreenLoseGame();
        currency = BuildPopupCurrency();
        ui = rt::GameObject::Create("UIManager")->AddComponent<UIManager>();
        ui->arrScreens = {home, inGame, win, lose};
        ui->arrPopups = {currency};
        ui->OnInit();
        app.Step();
    }
    ~ScreensWorld() override {
        rt::UiEvents::Reset();
        rt::Haptics::SetEnabled(true);
        DataManager::SetRewardedVideo(nullptr);
    }

    DataCurrency& Wallet() { return *data->GetData<DataCurrency>(); }
    DataPlayer& PlayerData() { return *data->GetData<DataPlayer>(); }
    DataLevel& LevelData() { return *data->GetData<DataLevel>(); }
    void SetGold(int gold) { Wallet().Credit(CurrencyType::Gold, gold - Wallet().GetCurrency(CurrencyType::Gold)); }

    // A finger down and up at the middle of the control as drawn.
    void Press(const rt::Component* control) {
        rt::Canvas::UpdateAll();
        const rt::ScreenRect r = rt::RectTransform::Of(control->gameObject())->screenRect();
        const glm::vec2 centre{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
        rt::Input::PointerDown(centre);
        app.Step();
        rt::Input::PointerUp(centre);
        app.Step();
    }

    // Frames worth `seconds` at the headless step.
    void Run(float seconds) { app.Steps(static_cast<int>(seconds * 60.0f + 0.5f)); }
};
