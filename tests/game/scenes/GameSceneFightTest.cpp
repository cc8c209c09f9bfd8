// The real game scene, headless: how it is wired, and its first level played
// through the input layer from the home screen to the end of its boss fight.
#include "../AppFrames.h"
#include "../data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/fight/Boss.h"
#include "game/fight/BossCollisionController.h"
#include "game/fight/CrowdFightController.h"
#include "game/fight/FightController.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/flow/ILevelHandler.h"
#include "game/flow/MapController.h"
#include "game/scenes/Master.h"
#include "game/foundation/UIManager.h"
#include "game/runner/BonusArea.h"
#include "game/runner/BonusCube.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartScene.h"
#include "game/ui/ScreenFight.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenLoseGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Plays one level by feeding presses to the input layer and stepping the app, then reads the
// outcome from the game's live objects. The fixture builds the start scene on a temporary save
// folder; StartUp steps until the managers are ready, and RunToTheFight goes on to the merge line,
// filling in the pointers the duel tests use. This handler is registered on the way and stamps the
// moment of a win or a loss, which the tests poll for. Input, time scale and save folder are
// process-wide, so the fixture sets or restores them around each test.
struct Outcomes : ILevelHandler {
    // Empty until the level ends that way. Unscaled seconds, so a changed time scale does not
    // distort the differences taken between them.
    std::optional<double> wonAt, lostAt;
    void OnLevelLoad(int) override {}
    void OnLevelStart(int) override {}
    void OnLevelSuccess(int) override { wonAt = rt::Time::unscaledTime(); }
    void OnLevelFail(int) override { lostAt = rt::Time::unscaledTime(); }
};

class GameSceneFight : public ::testing::Test {
protected:
    // The save folder is chosen before the scene is built, so that start-up works on this test's
    // own folder. The fixed seed gives each run the same draws.
    GameSceneFight() {
        DataManager::SetSaveFolder(folder_.path());
        rt::AppOptions options;
        options.seed = 3;
        app_.emplace(options);
        rt::Input::Reset();
        GameScene::Register(app_->runtime().scenes());
        StartScene::Build(nullptr);
    }
    // The handler is taken off while the game manager still exists, since the app's reset ends the
    // scenes and outcomes_ dies with the fixture. game_ is null in a test that calls StartUp
    // alone.
    ~GameSceneFight() override {
        if (game_) game_->RemoveLevelHandler(&outcomes_);
        app_.reset();
        rt::Input::Reset();
        rt::Time::SetTimeScale(1.0f);
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) {
        return app_frames::RunUntil(*app_, done, seconds);
    }
    void Seconds(float seconds) { app_->Steps(static_cast<int>(seconds * 60.0f)); }

    // The start scene brings the managers up and loads the game scene.
    void StartUp() {
        ASSERT_TRUE(RunUntil(
            [] {
                const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
                return master && master->isMasterReady;
            },
            20.0f));
    }

    // Start-up, the home screen, a press on the play control, and a finger held
    // still until the crowd reaches the merge line.
    void RunToTheFight() {
        StartUp();
        game_ = GameManager::Instance();
        game_->AddLevelHandler(&outcomes_);
        dataLevel_ = DataManager::Instance()->GetData<DataLevel>();
        // Read before the level is played, so the tests can check the change in progress rather
        // than fixed level numbers.
        startLevel_ = dataLevel_->CurrentLevelId();
        startHighest_ = dataLevel_->HighestLevelId();
        ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
        ASSERT_TRUE(RunUntil([&] { return home->isShowing && home->cvg_Play->interactable(); }, 5.0f));
        app_frames::TapPlay(*app_, *home);
        ASSERT_TRUE(RunUntil([&] { return game_->IsLevelStart(); }, 5.0f));
        rt::Input::PointerDown(kFinger);
        ASSERT_TRUE(RunUntil([&] { return game_->IsLevelFight(); }, 90.0f));
        // Lifted here so that the next PointerDown is a new press, and so that a test which does
        // not tap leaves the boss unanswered.
        rt::Input::PointerUp(kFinger);
        // Set last: it stays null if the crowd did not reach the merge line.
        fight_ = game_->fightController.get();
    }

    static constexpr glm::vec2 kFinger{270.0f, 700.0f};
    TempFolder folder_;
    // Optional so that the constructor can set the save folder first and the destructor can end
    // the app before resetting input and time. Declared after folder_, which therefore outlives
    // it.
    std::optional<rt::App> app_;
    Outcomes outcomes_;
    GameManager* game_ = nullptr;
    FightController* fight_ = nullptr;
    DataLevel* dataLevel_ = nullptr;
    int startLevel_ = 0;
    int startHighest_ = 0;
};

TEST_F(GameSceneFight, TheLevelsMomentsReachTheMapTheCameraTheCrowdAndThenTheFights) {
    // StartUp alone, because RunToTheFight would add outcomes_ to the handlers, and it would show
    // up below as "other".
    StartUp();
    std::vector<std::string> order;
    for (ILevelHandler* handler : GameManager::Instance()->LevelHandlers()) {
        if (dynamic_cast<MapController*>(handler)) order.emplace_back("map");
        else if (dynamic_cast<CameraController*>(handler)) order.emplace_back("camera");
        else if (dynamic_cast<Player*>(handler)) order.emplace_back("crowd");
        else if (dynamic_cast<FightController*>(handler)) order.emplace_back("boss fight");
        else if (dynamic_cast<CrowdFightController*>(handler)) order.emplace_back("castle fight");
        else order.emplace_back("other");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"map", "camera", "crowd", "boss fight", "castle fight"}));
}

TEST_F(GameSceneFight, SteadyTapsWinTheDuelAndTheBossFlightSetsTheFactor) {
    RunToTheFight();
    // A failed ASSERT inside RunToTheFight returns from that helper only, so the test has to stop
    // here itself before using the pointer.
    ASSERT_NE(fight_, nullptr);
    ScreenFight* screen = UIManager::Instance()->GetScreen<ScreenFight>();
    // Taken before the merge, while the leader still has its running size; the scale checked after
    // the merge is relative to it.
    const float memberSize = fight_->entity->GetSize();

    // The crowd merges into its leader, which leaps onto the stage; then the duel.
    ASSERT_TRUE(RunUntil([&] { return fight_->canFight; }, 15.0f)) << "the leader never reached the stage";
    EXPECT_EQ(game_->GetPlayer()->entitiesList.size(), 1u);
    EXPECT_NEAR(fight_->entity->GetSize(), memberSize * FightController::LeaderScaleFor(fight_->entityRemained), 0.01f);
    EXPECT_TRUE(screen->isShowing);

    // Taps at a steady rhythm until the boss's bar is empty.
    for (int tap = 0; tap < 120 && !fight_->isBossDead; ++tap) {
        rt::Input::PointerDown(kFinger);
        app_->Step();
        rt::Input::PointerUp(kFinger);
        RunUntil([&] { return fight_->isBossDead; }, 0.4f);
    }
    ASSERT_TRUE(fight_->isBossDead) << "steady taps did not beat the boss";
    EXPECT_FALSE(fight_->isPlayerDead);

    // The thrown boss lands on the cubes; the level is won 4 seconds later.
    std::optional<double> landedAt;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition doubles as a recorder: it keeps only the first moment seen on the
            // ground, as the flag may still be set on later frames.
            if (!landedAt && fight_->boss->bossCollision->isOnGrounded) landedAt = rt::Time::unscaledTime();
            return outcomes_.wonAt.has_value();
        },
        20.0f));
    ASSERT_TRUE(landedAt.has_value());
    // The tolerance of 0.05 seconds is three frames at 60 a second, room for both moments being
    // noticed only on frame boundaries.
    EXPECT_NEAR(*outcomes_.wonAt - *landedAt, 4.0, 0.05);

    float lastReached = 0.0f;
    // Each coloured cube overwrites the one before, so the last in list order counts, not the
    // largest: with values 1, 2 and 3 and the first two coloured, the result is 2. It stays 0 when
    // no cube was reached, which the next check rejects.
    for (const auto& cube : fight_->bonusArea->cubeList)
        if (cube && cube->isColored) lastReached = cube->value;
    EXPECT_GT(lastReached, 0.0f);
    EXPECT_FLOAT_EQ(game_->coinFactor, lastReached);
    EXPECT_EQ(dataLevel_->CurrentLevelId(), startLevel_ + 1);
    EXPECT_EQ(dataLevel_->HighestLevelId(), startHighest_ + 1);
}

TEST_F(GameSceneFight, APlayerWhoNeverTapsLosesWithoutARevive) {
    RunToTheFight();
    ASSERT_NE(fight_, nullptr);
    ASSERT_TRUE(RunUntil([&] { return outcomes_.lostAt.has_value(); }, 60.0f)) << "the boss never won";
    EXPECT_TRUE(fight_->isPlayerDead);
    EXPECT_FALSE(outcomes_.wonAt.has_value());
    ScreenLoseGame* lose = UIManager::Instance()->GetScreen<ScreenLoseGame>();
    EXPECT_TRUE(lose->isShowing);
    EXPECT_FALSE(lose->btnReviveByAds->gameObject().activeSelf());
    // A loss leaves the current level where it was, so the same level is played again.
    EXPECT_EQ(dataLevel_->CurrentLevelId(), startLevel_);
}

}  // namespace
