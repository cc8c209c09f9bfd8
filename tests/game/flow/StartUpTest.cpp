#include "tests/game/data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/data/DataLevel.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/MapController.h"
#include "game/foundation/Master.h"
#include "game/foundation/UIManager.h"
#include "game/runner/Player.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartScene.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenInGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

const std::filesystem::path kShippedTables = std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config";

// The whole game started headless as the app starts it, on a fresh save
// folder, with its tables read from `tables`.
class GameStart {
public:
    explicit GameStart(const std::filesystem::path& tables) {
        rt::Log::SetEnabled(true);
        DataManager::SetSaveFolder(save_.path());
        DataManager::SetConfigFolder(tables);
        app_.emplace();
        GameScene::Register(app_->runtime().scenes());
        StartScene::Build(nullptr);
    }
    ~GameStart() {
        app_.reset();
        DataManager::SetConfigFolder(kShippedTables);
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

private:
    TempFolder save_;
    std::optional<rt::App> app_;
};

// The shipped tables, less `missing`, with `malformed` cut short.
void CopyTables(const std::filesystem::path& to, const std::string& missing, const std::string& malformed) {
    for (const auto& entry : std::filesystem::directory_iterator(kShippedTables)) {
        const std::string file = entry.path().filename().string();
        if (file == missing) continue;
        std::filesystem::copy_file(entry.path(), to / file);
        if (file == malformed) std::filesystem::resize_file(to / file, std::filesystem::file_size(to / file) / 2);
    }
}

}  // namespace

TEST(StartUpTest, AMissingOrBrokenTableIsOneLogLineAndTheGameStillStartsAndPlays) {
    struct Case {
        std::string missing, malformed;
    };
    const Case cases[] = {
        {"", ""},
        {"LevelConfig.json", ""},
        {"LevelAsset.json", ""},
        {"DailyRewardConfig.json", ""},
        {"PlayerConfig.json", ""},
        {"AccessoryAsset.json", ""},
        {"NewSkinAsset.json", ""},
        {"RewardAsset.json", ""},
        {"", "PlayerConfig.json"},
        {"", "AccessoryAsset.json"},
    };
    for (const Case& c : cases) {
        const std::string what = c.missing.empty() && c.malformed.empty() ? "shipped" : c.missing + c.malformed;
        TempFolder tables;
        CopyTables(tables.path(), c.missing, c.malformed);
        LogCapture log;
        GameStart game(tables.path());
        ASSERT_TRUE(game.RunUntilReady(10.0f)) << what;

        const std::string folder = tables.path().string();
        EXPECT_EQ(log.Count(folder), what == "shipped" ? 0 : 1) << what;
        if (!c.missing.empty()) {
            EXPECT_EQ(log.Count(folder + "/" + c.missing + " could not be opened"), 1) << what;
        }
        if (!c.malformed.empty()) {
            EXPECT_EQ(log.Count(folder + "/" + c.malformed + " is not valid JSON"), 1) << what;
        }

        UIManager* ui = UIManager::Instance();
        EXPECT_TRUE(ui->GetScreen<ScreenHome>()->isShowing) << what;
        GameManager* manager = GameManager::Instance();
        ASSERT_NE(manager->GetMap()->level.get(), nullptr) << what;

        // Play starts the saved level and the crowd runs on it.
        game.app().Steps(90);
        manager->SetIsLevelStart(true);
        manager->StartLevel(DataManager::Instance()->GetData<DataLevel>()->CurrentLevelId());
        game.app().Steps(120);
        EXPECT_TRUE(ui->GetScreen<ScreenInGame>()->isShowing) << what;
        EXPECT_GT(manager->levelTime, 1.9f) << what;
    }
}

TEST(StartUpTest, NoScreenOrPopupIsDrawnBeforeTheBootstrapShowsTheHomeScreen) {
    GameStart game(kShippedTables);
    int framesWithTheInterface = 0;
    for (int frame = 0; frame < 600; ++frame) {
        game.app().Step();
        const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
        if (master && master->isMasterReady) break;
        const UIManager* ui = rt::Runtime::Get().scenes().FindComponent<UIManager>();
        if (!ui) continue;
        ++framesWithTheInterface;
        for (const auto& screen : ui->arrScreens)
            EXPECT_EQ(screen->cvGroup->alpha(), 0.0f) << screen->GetName() << " on frame " << frame;
        for (const auto& popup : ui->arrPopups)
            EXPECT_EQ(popup->GetCanvasGroup()->alpha(), 0.0f) << popup->GetName() << " on frame " << frame;
    }
    EXPECT_GT(framesWithTheInterface, 0) << "the scene was never seen before start-up ended";
    EXPECT_TRUE(UIManager::Instance()->GetScreen<ScreenHome>()->isShowing);
}
