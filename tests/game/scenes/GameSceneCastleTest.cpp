// A castle level of the real game scene, headless, played through the input
// layer: the play control on the home screen, a finger held until the crowd
// reaches the castle, then the battle and the castle's closing show.
#include "../AppFrames.h"
#include "../data/DataTestSupport.h"
#include "../LevelOutcomes.h"

#include "engine/app/App.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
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
#include "game/foundation/Master.h"
#include "game/foundation/UIManager.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartScene.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenInGame.h"
#include "game/ui/ScreenLoseGame.h"
#include "game/ui/ScreenWinGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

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
    // enemies in the castle from an earlier attempt.
    void Start(int garrison) {
        nlohmann::json record{{"currentLevelId", kCastleLevel}, {"highestLevelId", 2}, {"lastestClaimed", 1},
                              {"latestKeyCollectted", 0}, {"dataList", nlohmann::json::array()}};
        if (garrison > 0) record["dataList"].push_back({{"id", 2}, {"enemyLeft", garrison}});
        rt::SaveStore(folder_.path()).Write("DataLevel", record);
        rt::AppOptions options;
        options.seed = 5;
        app_.emplace(options);
        rt::Input::Reset();
        GameScene::Register(app_->runtime().scenes());
        StartScene::Build(nullptr);
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) {
        return app_frames::RunUntil(*app_, done, seconds);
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
    }

    static constexpr glm::vec2 kFinger{270.0f, 700.0f};
    TempFolder folder_;
    std::optional<rt::App> app_;
    LevelOutcomes outcomes_;
    GameManager* game_ = nullptr;
    DataLevel* dataLevel_ = nullptr;
    CrowdFightController* battle_ = nullptr;
    std::size_t crowd_ = 0;
    std::size_t garrison_ = 0;
};

TEST_F(GameSceneCastle, TheCrowdTakesTheCastleAndTheLevelIsWon) {
    // A finger held still gathers only the runners straight ahead: an
    // earlier attempt has left four of the castle's ten.
    Start(4);
    RunToTheCastle();
    EXPECT_EQ(garrison_, 4u);
    ASSERT_GT(crowd_, garrison_) << "this run should bring more than the garrison";
    ASSERT_TRUE(RunUntil([&] { return battle_->isStart; }, 20.0f)) << "the crowd never formed its line";
    ASSERT_TRUE(RunUntil([&] { return battle_->isComplete; }, 20.0f));
    EXPECT_TRUE(battle_->enemyEntityList.empty());
    EXPECT_EQ(battle_->playerEntityList.size(), crowd_ - garrison_);
    Castle* castle = battle_->castle.get();
    ASSERT_TRUE(RunUntil([&] { return outcomes_.wonAt.has_value(); }, 30.0f)) << "the show never ended the level";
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
    ASSERT_TRUE(RunUntil([&] { return outcomes_.lostAt.has_value(); }, 60.0f)) << "the garrison never won";
    EXPECT_TRUE(battle_->playerEntityList.empty());
    // Enemy i falls at 4 + 0.5 i s, the last player at 2.5 + 0.5 P s: the
    // first P - 2 enemies fall (the last of them at the same moment), the
    // rest of the deaths are cancelled.
    const std::size_t standing = garrison_ - (crowd_ - 2);
    EXPECT_EQ(battle_->enemyEntityList.size(), standing);
    EXPECT_FLOAT_EQ(battle_->castle->flagEnemy->localPosition().y, Castle::kFlagHeight);
    ScreenLoseGame* lose = UIManager::Instance()->GetScreen<ScreenLoseGame>();
    EXPECT_TRUE(lose->isShowing);
    EXPECT_FALSE(lose->btnReviveByAds->gameObject().activeSelf());
    EXPECT_EQ(dataLevel_->CurrentLevelId(), kCastleLevel);
    // The castle keeps the garrison that stood, for the next attempt.
    const nlohmann::json stored = (*rt::SaveStore(folder_.path()).Read("DataLevel"))["dataList"];
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["enemyLeft"], static_cast<int>(standing));
}

}  // namespace
