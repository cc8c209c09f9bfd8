/*
 * Builds a whole game for each screen test and gives the tests the means to drive it. The
 * constructor works in a fixed order: process-wide hooks first, then the data, the effect pool,
 * the game manager with player, map and fight, and at last the screens and popups with the
 * UIManager that holds them. Tests then act through Press, Run and SetGold and read the members
 * directly, while LevelRecorder keeps the level broadcasts. The destructor takes the hooks out
 * again, since they outlive the fixture.
 */
#pragma once

#include "../data/DataTestSupport.h"
#include "FakeVideo.h"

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
#include "game/fight/FightController.h"
#include "game/flow/GameManager.h"
#include "game/flow/ILevelHandler.h"
#include "game/flow/MapAsset.h"
#include "game/flow/MapController.h"
#include "game/foundation/AutoDespawn.h"
#include "game/foundation/PoolAsset.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/UIManager.h"
#include "game/prefabs/CrowdMemberPrefab.h"
#include "game/prefabs/EffectPrefabs.h"
#include "game/prefabs/FightEffects.h"
#include "game/prefabs/PopupCurrencyLayout.h"
#include "game/prefabs/RewardPopupLayouts.h"
#include "game/prefabs/ScreenHomeLayout.h"
#include "game/prefabs/ScreenInGameLayout.h"
#include "game/prefabs/ScreenLoseGameLayout.h"
#include "game/prefabs/ScreenWinGameLayout.h"
#include "game/prefabs/SettingsPopupLayouts.h"
#include "game/prefabs/ShopScreenLayout.h"
#include "game/prefabs/UiBuilder.h"
#include "game/runner/Player.h"
#include "game/ui/PopupCurrency.h"
#include "game/ui/PopupDailyReward.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/PopupOpenBox.h"
#include "game/ui/PopupQuit.h"
#include "game/ui/PopupReward.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenInGame.h"
#include "game/ui/ScreenLoseGame.h"
#include "game/ui/ScreenShop.h"
#include "game/ui/ScreenWinGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

// Counts the level moments the game manager broadcasts.
struct LevelRecorder : ILevelHandler {
    // Level numbers in the order they arrive, so a test can compare both how often and for which
    // level. Success and failure are not recorded.
    std::vector<int> loads, starts;
    void OnLevelLoad(int level) override { loads.push_back(level); }
    void OnLevelStart(int level) override { starts.push_back(level); }
    void OnLevelSuccess(int) override {}
    void OnLevelFail(int) override {}
};

// A headless run with the game's data on a fresh save folder, the game
// manager with the crowd, an empty map of each mode and the boss fight, the
// pool with the crowd and the screens' effects, and the screens and popups
// of a level's end registered with the screen manager, as the scene builds
// them. The window is 540 x 960: half the reference canvas.
struct ScreensWorld : ::testing::Test {
    // Static, so that the clock's lambda can read it without capturing the fixture. A test moves
    // time by assigning to it, and the constructor sets it back because the value outlives each
    // test.
    static inline rt::DateTime now{2026, 3, 14, 12, 0, 0};
    // Members are destroyed in reverse order, so the folder and the video declared before app are
    // still there while app shuts down.
    TempFolder folder;
    FakeVideo video;
    rt::App app;
    PoolAsset poolAsset;
    // One bare object serves four effect types below. AutoDespawn is its only added component, so
    // it has nothing to draw or tint.
    rt::Prefab effect{"Effect", [](rt::Transform* parent) {
                          rt::GameObject* object = rt::GameObject::Create("Effect", parent);
                          object->AddComponent<AutoDespawn>();
                          return object;
                      }};
    LevelRecorder levels;
    MapAsset normalMaps, hardMaps;
    // These are set in the constructor and not deleted by the fixture. They are null until then,
    // so the order of the constructor's steps decides what may be used when.
    DataManager* data = nullptr;
    GameManager* game = nullptr;
    Player* player = nullptr;
    MapController* map = nullptr;
    FightController* fight = nullptr;
    UIManager* ui = nullptr;
    ScreenHome* home = nullptr;
    ScreenInGame* inGame = nullptr;
    ScreenWinGame* win = nullptr;
    ScreenLoseGame* lose = nullptr;
    ScreenShop* shop = nullptr;
    PopupCurrency* currency = nullptr;
    PopupReward* reward = nullptr;
    PopupOpenBox* keyBox = nullptr;
    PopupDailyReward* daily = nullptr;
    PopupQuit* quit = nullptr;

    ScreensWorld() {
        // UI events and haptics are kept outside the fixture, so the test before could leave its
        // state behind; both are put back to a known start.
        rt::UiEvents::Reset();
        rt::Haptics::SetEnabled(true);
        rt::Haptics::ClearRecorded();
        now = rt::DateTime(2026, 3, 14, 12, 0, 0);
        // The clock, the video and the folders go in before Create and OnInit, so that the data
        // works with them from its first read.
        DataManager::SetClock([] { return now; });
        DataManager::SetRewardedVideo(&video);
        DataManager::SetSaveFolder(folder.path());
        DataManager::SetConfigFolder(std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config");
        data = DataManager::Create();
        data->OnInit();
        RegisterRunnerPrefabs(poolAsset);
        for (PoolType type : {PoolType::FX_8_2, PoolType::FX_3, PoolType::FX_9, PoolType::FX_10})
            poolAsset.Add(type, &effect);
        // The tinted ones as the game builds them: their colour is what is tested.
        for (PoolType type : {PoolType::FX_Upgrade, PoolType::FX_6}) poolAsset.Add(type, EffectPrefabs::Template(type));
        poolAsset.Add(PoolType::FX_23, &FightEffects::Splash());
        // The pool manager gets the address of the fixture's own asset, which has been filled by
        // now, before any screen or game object can ask for an effect.
        PoolManager::Instance()->poolAsset = &poolAsset;
        game = rt::GameObject::Create("GameManager")->AddComponent<GameManager>();
        game->OnInit();
        // Added after OnInit, so the recorder hears only what is broadcast from here on.
        game->AddLevelHandler(&levels);
        player = rt::GameObject::Create("Player")->AddComponent<Player>();
        rt::GameObject* maps = rt::GameObject::Create("MapController");
        maps->SetActive(false);  // both lists set before it picks one
        map = maps->AddComponent<MapController>();
        map->mapAsset_Normal = &normalMaps;
        // In spite of its name this is the list for hard mode: after the switch ScreenHomeTest
        // expects the current map asset to be hardMaps.
        map->mapAsset_Wide = &hardMaps;
        maps->SetActive(true);
        fight = rt::GameObject::Create("FightController")->AddComponent<FightController>();
        game->fightController = fight;

        rt::Canvas* screens = ui::MakeCanvas("Screens", 15);
        rt::Canvas* popups = ui::MakeCanvas("Popups", 40);
        home = BuildScreenHome();
        inGame = BuildScreenInGame();
        win = BuildScreenWinGame();
        lose = BuildScreenLoseGame();
        shop = BuildScreenShop(screens->transform());
        currency = BuildPopupCurrency();
        reward = BuildPopupReward(popups->transform());
        keyBox = BuildPopupOpenBox(popups->transform());
        daily = BuildPopupDailyReward(popups->transform());
        quit = BuildPopupQuit(popups->transform());
        ui = rt::GameObject::Create("UIManager")->AddComponent<UIManager>();
        ui->arrScreens = {home, inGame, win, lose, shop};
        ui->arrPopups = {currency, reward, keyBox, daily, quit, BuildPopupNotification(popups->transform())};
        ui->OnInit();
        app.Step();
    }
    ~ScreensWorld() override {
        rt::UiEvents::Reset();
        rt::Haptics::SetEnabled(true);
        // The video is a member and is about to be destroyed, so the pointer held by the data
        // manager must not outlive it.
        DataManager::SetRewardedVideo(nullptr);
        DataManager::SetClock({});
    }

    DataCurrency& Wallet() { return *data->GetData<DataCurrency>(); }
    DataPlayer& PlayerData() { return *data->GetData<DataPlayer>(); }
    DataLevel& LevelData() { return *data->GetData<DataLevel>(); }
    // Credits the difference, which is negative when the wallet already holds more: going from
    // 1000 to 124 credits -876.
    void SetGold(int gold) { Wallet().Credit(CurrencyType::Gold, gold - Wallet().GetCurrency(CurrencyType::Gold)); }

    // A finger down and up at the middle of the control as drawn.
    void Press(const rt::Component* control) {
        // Brings the layout up to date first; otherwise the rectangle could be an old one and the
        // finger would miss a control that has just been shown or moved.
        rt::Canvas::UpdateAll();
        const rt::ScreenRect r = rt::RectTransform::Of(control->gameObject())->screenRect();
        const glm::vec2 centre{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
        rt::Input::PointerDown(centre);
        // A frame between down and up lets the press be seen before the release.
        app.Step();
        rt::Input::PointerUp(centre);
        app.Step();
    }

    // Frames worth `seconds` at the headless step.
    void Run(float seconds) { app.Steps(static_cast<int>(seconds * 60.0f + 0.5f)); }
};
