/*
 * Starts the game against a folder of data tables and checks the state that start-up leaves
 * behind. One test copies the tables into a temporary folder for every case, damages at most one,
 * then reads the captured log and tries to play. The other two start from the shipped tables: one
 * steps frame by frame to watch the interface before the bootstrap is ready, the other runs until
 * ready and looks at the player's figure.
 */
#include "GameStart.h"

#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The shipped tables, less `missing`, with `malformed` cut short.
void CopyTables(const std::filesystem::path& to, const std::string& missing, const std::string& malformed) {
    // The walk does not enter subfolders, and copy_file without options reports an existing target
    // as an error, so `to` must already exist and hold none of these tables.
    for (const auto& entry : std::filesystem::directory_iterator(kShippedTables)) {
        const std::string file = entry.path().filename().string();
        if (file == missing) continue;
        std::filesystem::copy_file(entry.path(), to / file);
        // Half a file still opens, so this case gets past the open check and fails in the parser
        // instead.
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
        // No row sets both names, so joining them yields the one damaged table.
        const std::string what = c.missing.empty() && c.malformed.empty() ? "shipped" : c.missing + c.malformed;
        TempFolder tables;
        CopyTables(tables.path(), c.missing, c.malformed);
        // The capture has to exist before the game does, or lines logged while it is being
        // constructed would be lost.
        LogCapture log;
        GameStart game(tables.path());
        ASSERT_TRUE(game.RunUntilReady(10.0f)) << what;

        const std::string folder = tables.path().string();
        // Counting the folder path catches a complaint about any table in it, so a second table
        // failing as a consequence of the first would show here.
        EXPECT_EQ(log.Count(folder), what == "shipped" ? 0 : 1) << what;
        if (!c.missing.empty()) {
            EXPECT_EQ(log.Count(folder + "/" + c.missing + " could not be opened"), 1) << what;
        }
        if (!c.malformed.empty()) {
            EXPECT_EQ(log.Count(folder + "/" + c.malformed + " is not valid JSON"), 1) << what;
        }

        game.ExpectPlays(what);
    }
}

TEST(StartUpTest, NoScreenOrPopupIsDrawnBeforeTheBootstrapShowsTheHomeScreen) {
    GameStart game(kShippedTables);
    int framesWithTheInterface = 0;
    for (int frame = 0; frame < 600; ++frame) {
        game.app().Step();
        const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
        // Leaving before the checks keeps the frame in which start-up completes, when the home
        // screen may already be visible, from being judged.
        if (master && master->isMasterReady) break;
        const UIManager* ui = rt::Runtime::Get().scenes().FindComponent<UIManager>();
        if (!ui) continue;
        ++framesWithTheInterface;
        for (const auto& screen : ui->arrScreens)
            EXPECT_EQ(screen->cvGroup->alpha(), 0.0f) << screen->GetName() << " on frame " << frame;
        for (const auto& popup : ui->arrPopups)
            EXPECT_EQ(popup->GetCanvasGroup()->alpha(), 0.0f) << popup->GetName() << " on frame " << frame;
    }
    // Without this the test would pass even if the loop had never found a UIManager and so had
    // compared nothing.
    EXPECT_GT(framesWithTheInterface, 0) << "the scene was never seen before start-up ended";
    EXPECT_TRUE(UIManager::Instance()->GetScreen<ScreenHome>()->isShowing);
}

TEST(StartUpTest, ThePlayersFigureStandsOnTheRoadWhenTheHomeScreenFirstShows) {
    GameStart game(kShippedTables);
    ASSERT_TRUE(game.RunUntilReady(10.0f));
    const PlayerEntity* figure = GameManager::Instance()->GetPlayer()->FirstEntity();
    ASSERT_NE(figure, nullptr) << "the home screen came up without the figure";
    EXPECT_TRUE(figure->gameObject().activeInHierarchy());
    EXPECT_NEAR(figure->transform().position().y, 0.0f, 1e-3f) << "still dropping in";
}
