#pragma once

#include "tests/game/data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/data/DataLevel.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/MapController.h"
#include "game/scenes/Master.h"
#include "game/foundation/UIManager.h"
#include "game/prefabs/MapPrefabs.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartScene.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenInGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

inline const std::filesystem::path kShippedTables = std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config";
inline const std::filesystem::path kShippedLevels = std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "levels";

// The whole game started headless as the app starts it, with its tables read
// from `tables`, its levels from `levels` and its save from `save` (a fresh
// folder unless given).
class GameStart {
public:
    explicit GameStart(const std::filesystem::path& tables, const std::filesystem::path& levels = kShippedLevels,
                       const std::filesystem::path* save = nullptr) {
        rt::Log::SetEnabled(true);
        DataManager::SetSaveFolder(save ? *save : save_.path());
        DataManager::SetConfigFolder(tables);
        MapPrefabs::SetLevelFolder(levels);
        app_.emplace();
        GameScene::Register(app_->runtime().scenes());
        StartScene::Build(nullptr);
    }
    ~GameStart() {
        app_.reset();
        DataManager::SetConfigFolder(kShippedTables);
        MapPrefabs::SetLevelFolder(kShippedLevels);
        rt::Log::SetEnabled(true);  // the bootstrap switched it off
    }
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    // Steps until the bootstrap has shown the home screen, at most `seconds`.
    bool RunUntilReady(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            app_->Step();
            const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
            if (master && master->isMasterReady) return true;
        }
        return false;
    }
    rt::App& app() { return *app_; }

    // The home screen is up with a level loaded; play starts the saved level
    // and the crowd runs on it.
    void ExpectPlays(const std::string& what) {
        UIManager* ui = UIManager::Instance();
        EXPECT_TRUE(ui->GetScreen<ScreenHome>()->isShowing) << what;
        GameManager* manager = GameManager::Instance();
        ASSERT_NE(manager->GetMap()->level.get(), nullptr) << what;
        app_->Steps(90);
        manager->SetIsLevelStart(true);
        manager->StartLevel(DataManager::Instance()->GetData<DataLevel>()->CurrentLevelId());
        app_->Steps(120);
        EXPECT_TRUE(ui->GetScreen<ScreenInGame>()->isShowing) << what;
        EXPECT_GT(manager->levelTime, 1.9f) << what;
    }

private:
    TempFolder save_;
    std::optional<rt::App> app_;
};
