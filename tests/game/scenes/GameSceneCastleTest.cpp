// A castle level of the real game scene, played through the input layer:
// the play control on the home screen, a finger held until the crowd reaches
// the castle, then the battle and the castle's closing show. Headless, and
// once drawn, with pictures of the battle into the folder named by
// CROWDRUN_SHOTS (else one removed afterwards).
#include "../AppFrames.h"
#include "../DrawingTest.h"
#include "../data/DataTestSupport.h"
#include "../LevelOutcomes.h"

#include "engine/app/App.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/WorldText.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/fight/Boss.h"
#include "game/fight/Castle.h"
#include "game/fight/CrowdFightController.h"
#include "game/fight/FightController.h"
#include "game/flow/GameManager.h"
#include "game/flow/NewInputManager.h"
#include "game/scenes/Master.h"
#include "game/foundation/UIManager.h"
#include "game/runner/CrowdCounter.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartScene.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenInGame.h"
#include "game/ui/ScreenLoseGame.h"
#include "game/ui/ScreenWinGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

// The third level of the NORMAL list is the first castle.
constexpr int kCastleLevel = 3;

class GameSceneCastle : public ::testing::Test {
protected:
    GameSceneCastle() { DataManager::SetSaveFolder(folder_.path()); }
    ~GameSceneCastle() override {
        if (game_) game_->RemoveLevelHandler(&outcomes_);
        app_.reset();
        rt::Input::Reset();
        rt::Time::SetTimeScale(1.0f);
    }

    // A save that stands at the castle level; `garrison` > 0 leaves that many
    // enemies in the castle from an earlier attempt. Headless unless `drawn`
    // is given, the app drawing into a window.
    void Start(int garrison, std::unique_ptr<rt::App> drawn = nullptr) {
        nlohmann::json record{{"currentLevelId", kCastleLevel}, {"highestLevelId", 2}, {"lastestClaimed", 1},
                              {"latestKeyCollectted", 0}, {"dataList", nlohmann::json::array()}};
        if (garrison > 0) record["dataList"].push_back({{"id", 2}, {"enemyLeft", garrison}});
        EXPECT_TRUE(rt::SaveStore::Open(folder_.path())->Write("DataLevel", record));
        rt::AppOptions options;
        options.seed = 5;
        app_ = drawn ? std::move(drawn) : std::make_unique<rt::App>(options);
        rt::Input::Reset();
        GameScene::Register(app_->runtime().scenes());
        StartScene::Build(app_->headless() ? nullptr : &app_->display()->backend());
    }

    // Frames of a sixtieth of a second, drawn or not: a drawn app would
    // otherwise step by the real time each frame takes.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            app_->Step(1.0f / 60.0f);
        }
        return done();
    }

    // Start-up, the play control, and a finger held still until the crowd
    // reaches the castle.
    void RunToTheCastle() {
        ASSERT_TRUE(RunUntil(
            [] {
                const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
                return master && master->isMasterReady;
            },
            20.0f));
        game_ = GameManager::Instance();
        game_->AddLevelHandler(&outcomes_);
        dataLevel_ = DataManager::Instance()->GetData<DataLevel>();
        battle_ = game_->crowdFightController.get();
        ASSERT_NE(battle_, nullptr);
        ASSERT_TRUE(game_->IsLevelCastle()) << "level " << dataLevel_->CurrentLevelId() << " has no castle";
        EXPECT_FALSE(game_->fightController->boss) << "a castle level has no boss";
        EXPECT_TRUE(battle_->castle->gameObject().activeSelf());
        ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
        ASSERT_TRUE(RunUntil([&] { return home->isShowing && home->cvg_Play->interactable(); }, 5.0f));
        app_frames::TapPlay(*app_, *home);
        ASSERT_TRUE(RunUntil([&] { return game_->IsLevelStart(); }, 5.0f));
        rt::Input::PointerDown(kFinger);
        ASSERT_TRUE(RunUntil([&] { return game_->IsLevelFight(); }, 90.0f)) << "the crowd never reached the castle";
        rt::Input::PointerUp(kFinger);
        // The crowd stops steering and its members are the battle's now.
        EXPECT_EQ(NewInputManager::Instance()->touchHandler, nullptr);
        EXPECT_FALSE(UIManager::Instance()->GetScreen<ScreenInGame>()->isShowing);
        EXPECT_TRUE(game_->GetPlayer()->entitiesList.empty());
        crowd_ = battle_->playerEntityList.size();
        garrison_ = battle_->enemyEntityList.size();
        EXPECT_GT(crowd_, 0u);
        reachedAt_ = rt::Time::unscaledTime();
        // Both sides' numbers are over them as they meet.
        EXPECT_EQ(Shown(battle_->playerCounter.get()), static_cast<int>(crowd_));
        EXPECT_EQ(Shown(battle_->enemyCounter.get()), static_cast<int>(garrison_));
    }

    // The number a side's counter shows; -1 when it shows none.
    static int Shown(const CrowdCounter* counter) {
        if (!counter || !counter->IsShown()) return -1;
        return std::stoi(counter->label->text());
    }
    // Frames until `done`, noting every frame of the level on which a side's
    // counter showed another number than the side's size (none once it is gone).
    bool RunCountingUntil(const std::function<bool()>& done, float seconds) {
        return RunUntil(
            [&] {
                const bool ended = outcomes_.wonAt || outcomes_.lostAt;
                auto expected = [](std::size_t size) { return size > 0 ? static_cast<int>(size) : -1; };
                const bool wrong = Shown(battle_->playerCounter.get()) != expected(battle_->playerEntityList.size()) ||
                                   Shown(battle_->enemyCounter.get()) != expected(battle_->enemyEntityList.size());
                if (!ended && wrong) ++wrongCountFrames_;
                return done();
            },
            seconds);
    }
    std::string Result() const {
        const rt::WorldText* result = battle_->castle->resultLabel.get();
        return result && result->gameObject().activeInHierarchy() ? result->text() : std::string();
    }

    // Nobody taps at the castle: from the crowd's arrival to the level's
    // end it is a short watch, game seconds.
    static constexpr double kLongestWatch = 13.0;
    static constexpr glm::vec2 kFinger{270.0f, 700.0f};
    TempFolder folder_;
    std::unique_ptr<rt::App> app_;
    LevelOutcomes outcomes_;
    GameManager* game_ = nullptr;
    DataLevel* dataLevel_ = nullptr;
    CrowdFightController* battle_ = nullptr;
    std::size_t crowd_ = 0;
    std::size_t garrison_ = 0;
    double reachedAt_ = 0.0;
    int wrongCountFrames_ = 0;
};

TEST_F(GameSceneCastle, TheCrowdTakesTheCastleAndTheLevelIsWon) {
    // A finger held still gathers only the runners straight ahead: an
    // earlier attempt has left four of the castle's ten.
    Start(4);
    RunToTheCastle();
    EXPECT_EQ(garrison_, 4u);
    ASSERT_GT(crowd_, garrison_) << "this run should bring more than the garrison";
    ASSERT_TRUE(RunCountingUntil([&] { return battle_->isStart; }, 20.0f)) << "the crowd never formed its line";
    ASSERT_TRUE(RunCountingUntil([&] { return battle_->isComplete; }, 20.0f));
    EXPECT_TRUE(battle_->enemyEntityList.empty());
    EXPECT_EQ(battle_->playerEntityList.size(), crowd_ - garrison_);
    EXPECT_EQ(Result(), Castle::kWinText);
    Castle* castle = battle_->castle.get();
    ASSERT_TRUE(RunCountingUntil([&] { return outcomes_.wonAt.has_value(); }, 30.0f)) << "the show never ended the level";
    EXPECT_EQ(wrongCountFrames_, 0) << "a counter fell behind its side";
    EXPECT_LE(*outcomes_.wonAt - reachedAt_, kLongestWatch);
    // The result screen stands alone: the counts left with the level.
    EXPECT_FALSE(battle_->playerCounter->IsShown());
    EXPECT_FALSE(battle_->enemyCounter->IsShown());
    EXPECT_FLOAT_EQ(castle->flagPlayer->localPosition().y, Castle::kFlagHeight);
    EXPECT_TRUE(castle->effectFirework1->activeSelf());
    EXPECT_TRUE(UIManager::Instance()->GetScreen<ScreenWinGame>()->isShowing);
    EXPECT_EQ(dataLevel_->CurrentLevelId(), kCastleLevel + 1);
    EXPECT_EQ(dataLevel_->HighestLevelId(), 3);
    EXPECT_EQ(dataLevel_->GetEnemyLeft(2, "1"), 0);
}

TEST_F(GameSceneCastle, ACrowdSmallerThanTheGarrisonLosesWithoutARevive) {
    Start(70);
    RunToTheCastle();
    EXPECT_EQ(garrison_, 70u);
    ASSERT_LT(crowd_, garrison_);
    ASSERT_GE(crowd_, 2u);
    ASSERT_TRUE(RunCountingUntil([&] { return battle_->isComplete; }, 60.0f)) << "the garrison never won";
    EXPECT_EQ(Result(), Castle::kLoseText);
    ASSERT_TRUE(RunCountingUntil([&] { return outcomes_.lostAt.has_value(); }, 10.0f)) << "the show never ended";
    EXPECT_EQ(wrongCountFrames_, 0) << "a counter fell behind its side";
    EXPECT_TRUE(battle_->playerEntityList.empty());
    // Enemy i falls two death steps after its partner, the last player with
    // the enemy two places before it: the first P - 2 enemies fall (the last
    // of them at the same moment), the rest of the deaths are cancelled.
    const std::size_t standing = garrison_ - (crowd_ - 2);
    EXPECT_EQ(battle_->enemyEntityList.size(), standing);
    EXPECT_FLOAT_EQ(battle_->castle->flagEnemy->localPosition().y, Castle::kFlagHeight);
    ScreenLoseGame* lose = UIManager::Instance()->GetScreen<ScreenLoseGame>();
    EXPECT_TRUE(lose->isShowing);
    EXPECT_FALSE(lose->btnReviveByAds->gameObject().activeSelf());
    EXPECT_EQ(dataLevel_->CurrentLevelId(), kCastleLevel);
    // The castle keeps the garrison that stood, for the next attempt.
    const nlohmann::json stored = (*rt::SaveStore::Open(folder_.path())->Read("DataLevel"))["dataList"];
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["enemyLeft"], static_cast<int>(standing));
}

TEST_F(GameSceneCastle, DrawsTheBattleWithBothCountsAndItsResult) {
    rt::Result<std::unique_ptr<rt::App>> opened = DrawingApp(540, 960);
    if (!opened) GTEST_SKIP() << "no display: " << opened.error();
    std::unique_ptr<rt::App> drawn = std::move(opened).value();
    drawn->SetDrawOnlyScreenshots(true);
    TempFolder pictures;
    const std::filesystem::path shots = ShotsFolder(pictures.path() / "shots");
    Start(4, std::move(drawn));
    RunToTheCastle();
    auto shot = [&](const char* name) {
        app_->RequestScreenshot((shots / (std::string("castle_") + name + ".png")).string());
        app_->Step(1.0f / 60.0f);
        EXPECT_TRUE(std::filesystem::exists(shots / (std::string("castle_") + name + ".png"))) << name;
    };
    ASSERT_TRUE(RunUntil([&] { return battle_->isStart; }, 20.0f));
    shot("1_met");
    ASSERT_TRUE(RunUntil([&] { return battle_->enemyEntityList.size() < garrison_; }, 10.0f));
    shot("2_falling");
    ASSERT_TRUE(RunUntil([&] { return battle_->isComplete; }, 10.0f));
    RunUntil([] { return false; }, 0.5f);
    shot("3_result");
    ASSERT_TRUE(RunUntil([&] { return battle_->castle->flagPlayer->localPosition().y >= Castle::kFlagHeight; }, 10.0f));
    shot("4_flag");
}

}  // namespace
