// The lane race in its own scene, entered from the home screen of the real
// game and played headless.
#include "RaceWorld.h"

#include "../ui/FakeVideo.h"

#include "engine/ui/Text.h"
#include "game/flow/CameraController.h"
#include "game/runner/CharacterAnimator.h"
#include "game/data/NewSkinAsset.h"
#include "game/runner/CharacterAnimation.h"
#include "game/data/AdType.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/PopupQuit.h"
#include "game/ui/ScreenInGame.h"
#include "game/ui/ScreenLoseGame.h"

#include <algorithm>

namespace {

int LitMarkers(const std::vector<rt::Ref<rt::GameObject>>& markers) {
    return static_cast<int>(std::count_if(markers.begin(), markers.end(), [](const auto& m) { return m && m->activeSelf(); }));
}

void Kill(PlayerEntity* runner) { runner->Dead(0.0f); }

TEST_F(RaceWorld, AFirstEnemyDeathWinsWhenTheTargetIsOneBelowTheFieldAndPaysGems) {
    ReachHome();
    CrowdRunAssetData& first = Stages().dataList.front();
    first.winEntity = first.totalEntity - 1;
    StartRace();
    CrowdRunController* race = Controller();
    ScreenRun* screen = Screen();
    EXPECT_EQ(race->RunnersLeft(), first.totalEntity);

    Kill(race->laneEntityList.front());
    EXPECT_TRUE(race->isComplete);
    EXPECT_FALSE(race->playerEntity->IsDead());
    EXPECT_EQ(Stages().currentStage, 2);
    EXPECT_EQ(Gems(), first.winCurrency);
    EXPECT_EQ(SavedGems(), first.winCurrency);
    EXPECT_TRUE(Shown(screen->groupComplete.get()));
    EXPECT_EQ(screen->tmpCurrency->text(), std::to_string(first.winCurrency));
    EXPECT_EQ(LitMarkers(screen->goStageCompleteList), 1);

    // The complete card of a third stage lights three markers, of a loss one.
    screen->stageData = Stages().FindById(3);
    screen->Complete(true);
    EXPECT_EQ(LitMarkers(screen->goStageCompleteList), 3);
    screen->Complete(false);
    EXPECT_EQ(LitMarkers(screen->goStageCompleteList), 1);
}

TEST_F(RaceWorld, WinningTheLastStageMakesStageOneTheNextAndTheCountUpRunsOverFiveSeconds) {
    ReachHome();
    CrowdRunAssetData& last = Stages().dataList.back();
    ASSERT_EQ(last.totalEntity, 20);
    last.winEntity = last.totalEntity - 1;
    Stages().currentStage = last.stage;
    ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
    Press(*home->btnRace);
    ScreenRun* screen = Screen();
    EXPECT_EQ(screen->tmpGoal->text(), "REACH TOP 19");
    ASSERT_TRUE(RunUntil([] { return Controller() != nullptr; }, 5.0f));
    Seconds(2.5f);
    EXPECT_EQ(screen->tmpRunner->text(), "Runners\n10/20");
    ASSERT_TRUE(RunUntil([] { return Controller()->isStart; }, 6.0f));
    EXPECT_EQ(screen->tmpRunner->text(), "Runners\n20/20");

    Kill(Controller()->laneEntityList.back());
    EXPECT_TRUE(Controller()->isComplete);
    EXPECT_EQ(Stages().currentStage, 1);
}

TEST_F(RaceWorld, APlayerDeathAfterARevivedOneLosesWithoutASecondOfferAndRestartsTheStages) {
    ReachHome();
    Stages().currentStage = 3;
    StartRace();
    CrowdRunController* race = Controller();
    ScreenRun* screen = Screen();

    Kill(race->playerEntity.get());
    ASSERT_TRUE(screen->isRevive);
    EXPECT_TRUE(Shown(screen->groupRevive.get()));
    Seconds(2.0f);
    EXPECT_NEAR(screen->sliderReviveTimes->value(), 1.0f - 2.0f / ScreenRun::kReviveSeconds, 0.02f);

    // The revive video: the offer's clock stands still while it plays, and
    // its reward revives this race, not an ordinary level.
    Press(*screen->btnRevive);
    ASSERT_TRUE(DataManager::Instance()->IsShowingRewardedAds()) << "no video was ready";
    const float held = screen->sliderReviveTimes->value();
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(screen->sliderReviveTimes->value(), held);
    ASSERT_TRUE(RunUntil([&] { return !screen->isRevive; }, 5.0f));
    EXPECT_FALSE(race->isComplete);
    EXPECT_FALSE(race->playerEntity->IsDead());
    EXPECT_TRUE(race->playerEntity->gameObject().activeSelf());
    EXPECT_TRUE(race->playerEntity->isImmortal);
    EXPECT_TRUE(Shown(screen->groupRun.get()));

    Seconds(3.5f);  // the shield is gone
    const int gemsBefore = Gems();
    Kill(race->playerEntity.get());
    EXPECT_FALSE(screen->isRevive);
    EXPECT_FALSE(Shown(screen->groupRevive.get()));
    EXPECT_TRUE(race->isComplete);
    EXPECT_TRUE(Shown(screen->groupComplete.get()));
    EXPECT_EQ(Stages().currentStage, 1);
    const int consolation = Stages().FindById(3).loseCurrency;
    EXPECT_EQ(Gems(), gemsBefore + consolation);
    EXPECT_EQ(SavedGems(), gemsBefore + consolation);
    EXPECT_EQ(LitMarkers(screen->goStageCompleteList), 1);
}

TEST_F(RaceWorld, APauseBeforeTheCountdownEndsHoldsTheStartAndDeathsWhilePausedStillCount) {
    ReachHome();
    ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
    Press(*home->btnRace);
    ScreenRun* screen = Screen();
    ASSERT_TRUE(RunUntil([&] { return screen->isUnPause; }, 10.0f));
    Seconds(1.0f);
    EXPECT_NE(screen->tmpCountdown->text(), "0");
    screen->Pause();
    Seconds(5.0f);
    EXPECT_FALSE(Controller()->isStart);

    Press(*screen->btnNo);  // go on: a countdown of its own
    Seconds(2.5f);
    EXPECT_FALSE(Controller()->isStart);
    ASSERT_TRUE(RunUntil([] { return Controller()->isStart; }, 1.0f));
    ASSERT_TRUE(RunUntil([&] { return Shown(screen->groupRun.get()); }, 1.0f));

    CrowdRunController* race = Controller();
    Press(*screen->btnPause);
    ASSERT_TRUE(race->isPause);
    const int field = race->RunnersLeft();
    Kill(race->laneEntityList.front());
    EXPECT_EQ(race->RunnersLeft(), field - 1);
    EXPECT_EQ(screen->tmpRunnerLeft->text(), std::to_string(field - 1) + "/" + std::to_string(field));
}

// The platform's back key (Escape on a desktop) answers the race's topmost part.
TEST_F(RaceWorld, TheBackKeyPausesGoesOnDeclinesTheReviveOfferAndLeavesAFinishedRaceForHome) {
    ReachHome();
    StartRace();
    CrowdRunController* race = Controller();
    ScreenRun* screen = Screen();
    ASSERT_TRUE(RunUntil([&] { return Shown(screen->groupRun.get()); }, 1.0f));
    auto back = [&] {
        rt::Input::BackKey();
        app_->Step();
    };

    back();  // the pause control's question
    EXPECT_TRUE(race->isPause);
    EXPECT_TRUE(Shown(screen->groupPause.get()));
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    back();  // go on, after a countdown
    EXPECT_FALSE(Shown(screen->groupPause.get()));
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return !race->isPause; }, 4.0f));

    Kill(race->playerEntity.get());
    ASSERT_TRUE(screen->isRevive);
    back();  // the offer is declined, as its no control does; the race does not pause under it
    EXPECT_FALSE(screen->isRevive);
    EXPECT_FALSE(Shown(screen->groupRevive.get()));
    EXPECT_FALSE(Shown(screen->groupPause.get()));
    ASSERT_TRUE(Shown(screen->groupComplete.get()));

    back();  // the result card leaves for home
    ScreenHome* home = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            home = Controller() ? nullptr : UIManager::Instance()->GetScreen<ScreenHome>();
            return home && home->isShowing && !LoadingManager::Instance()->isProgress;
        },
        10.0f));
    EXPECT_FALSE(screen->isShowing);
    Seconds(1.0f);
    back();  // and home's own answer is back
    EXPECT_TRUE(Shown(UIManager::Instance()->GetPopup<PopupQuit>()->GetCanvasGroup()));
}

}  // namespace

namespace {

int TemporaryManagers() {
    int found = 0;
    rt::SceneManager& scenes = rt::Runtime::Get().scenes();
    for (rt::Scene* scene : {&scenes.active(), &scenes.persistent()})
        for (const auto& object : scene->objects())
            if (object->name().starts_with("Temp Instance of ")) ++found;
    return found;
}

// What survives scene loads, but for the sound channels, which the audio
// manager adds as more sounds overlap.
int Survivors() {
    const auto& objects = rt::Runtime::Get().scenes().persistent().objects();
    return static_cast<int>(
        std::count_if(objects.begin(), objects.end(), [](const auto& o) { return o->name() != "AudioSource"; }));
}

// Home, a won stage and a lost one, back home, an ordinary level, and the
// race again: all through the screens' controls, and nothing left behind.
TEST_F(RaceWorld, FromHomeThroughAWonAndALostStageBackHomeAndIntoALevel) {
    ReachHome();
    const int survivors = Survivors();
    ScreenRun* screen = Screen();
    const std::size_t pauseListeners = screen->btnPause->onClick().Count();

    StartRace();
    SteerClear(120.0f);
    CrowdRunController* race = Controller();
    ASSERT_TRUE(race->isComplete) << "the stage never ended";
    ASSERT_FALSE(race->playerEntity->IsDead()) << "the steered runner crashed";
    EXPECT_EQ(race->RunnersLeft(), Stages().FindById(1).winEntity);
    EXPECT_EQ(Gems(), Stages().FindById(1).winCurrency);
    Seconds(1.0f);

    // The next stage, with no finger on the glass: the runner crashes, the
    // revive offer runs out, the stage is lost.
    Press(*screen->btnPlay);
    ASSERT_TRUE(RunUntil([] { return Controller() && Controller()->isStart && Controller()->stageId == 2; }, 15.0f));
    ASSERT_TRUE(RunUntil([] { return Controller()->playerEntity->IsDead(); }, 60.0f));
    ASSERT_TRUE(RunUntil([&] { return Shown(screen->groupComplete.get()); }, 6.0f));
    EXPECT_EQ(Stages().currentStage, 1);

    // Another race, then the pause's quit goes home.
    Press(*screen->btnPlay);
    ASSERT_TRUE(RunUntil([&] { return Controller() && Shown(screen->groupRun.get()); }, 15.0f));
    Press(*screen->btnPause);
    Press(*screen->btnYes);
    ScreenHome* home = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            home = rt::Runtime::Get().scenes().FindComponent<UIManager>()
                       ? UIManager::Instance()->GetScreen<ScreenHome>()
                       : nullptr;
            return home && home->isShowing && !LoadingManager::Instance()->isProgress;
        },
        10.0f));
    EXPECT_EQ(Controller(), nullptr);
    EXPECT_FALSE(screen->isShowing);
    EXPECT_EQ(home->tmpGem->text(), std::to_string(Gems()));
    Seconds(1.5f);

    // An ordinary level plays.
    rt::Canvas::UpdateAll();
    Press(*home->cvg_Play);
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->IsLevelStart(); }, 5.0f));
    Seconds(2.0f);
    EXPECT_EQ(TemporaryManagers(), 0);
    ASSERT_TRUE(UIManager::Instance()->GetScreen<ScreenInGame>()->isShowing);
    GameManager::Instance()->ResetLevel();
    UIManager::Instance()->ShowScreen<ScreenHome>();
    Seconds(1.5f);

    // And the race once more: listed once, one handler per control, nothing
    // more that survives the loads than before.
    const auto& screens = UIManager::Instance()->arrScreens;
    EXPECT_EQ(std::count_if(screens.begin(), screens.end(), [&](const auto& s) { return s.get() == screen; }), 1);
    StartRace();
    EXPECT_EQ(screen->btnPause->onClick().Count(), pauseListeners);
    EXPECT_EQ(Survivors(), survivors);
}

}  // namespace

namespace {

TEST_F(RaceWorld, TheSpaceKeyStartsTheRaceAtItsFirstStage) {
    ReachHome();
    Stages().currentStage = 4;
    rt::Input::KeyPress(' ');
    app_->Step();
    ASSERT_TRUE(Screen()->isLoading);
    Screen()->Loading(3);  // a second start while the first loads is ignored
    ASSERT_TRUE(RunUntil([] { return Controller() && Controller()->isStart; }, 15.0f));
    EXPECT_EQ(Controller()->stageId, 1);
    EXPECT_EQ(Screen()->stageId, 1);
    EXPECT_EQ(Controller()->RunnersLeft(), Stages().FindById(1).totalEntity);
    // Once the race is on, the key does nothing more.
    rt::Input::KeyPress(' ');
    Seconds(1.0f);
    EXPECT_TRUE(Controller()->isStart);
}

}  // namespace

namespace {

// The countdown's numbers, each once in the order drawn, at the stage's
// start and after a resume from the pause: 3 from the first frame, never 4.
TEST_F(RaceWorld, TheCountdownShowsThreeTwoOneFromItsFirstFrameAtTheStartAndAfterAResume) {
    ReachHome();
    ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
    Press(*home->btnRace);
    ScreenRun* screen = Screen();
    auto shownUntilTheEnd = [&] {
        std::vector<std::string> shown;
        while (screen->isUnPause && shown.size() < 10) {
            const std::string& text = screen->tmpCountdown->text();
            if (shown.empty() || shown.back() != text) shown.push_back(text);
            app_->Step();
        }
        return shown;
    };
    const std::vector<std::string> threeTwoOne{"3", "2", "1"};
    ASSERT_TRUE(RunUntil([&] { return screen->isUnPause; }, 10.0f));
    EXPECT_EQ(shownUntilTheEnd(), threeTwoOne);

    ASSERT_TRUE(RunUntil([&] { return Shown(screen->groupRun.get()); }, 1.0f));
    Press(*screen->btnPause);
    Press(*screen->btnNo);
    ASSERT_TRUE(screen->isUnPause);
    EXPECT_EQ(shownUntilTheEnd(), threeTwoOne);
}

}  // namespace

namespace {

// Each lane of the race's road holds the points on both sides of its centre,
// up to the lines between the lanes.
TEST_F(RaceWorld, TheRaceLanesMeetOnTheLinesBetweenThemWithoutOverlapping) {
    ReachHome();
    StartRace();
    const CrowdRunController* race = Controller();
    const float reach = 0.95f * 0.5f * RaceScene::kLaneSpacing;
    for (int lane = 0; lane < RaceScene::kLaneCount; ++lane) {
        SCOPED_TRACE(lane);
        const glm::vec3 centre = race->GetLanePositionByIndex(lane) + glm::vec3(0.0f, 0.0f, 30.0f);
        for (float off : {-reach, -1.0f, 1.0f, reach})
            EXPECT_EQ(race->GetLaneIndex(centre + glm::vec3(off, 0.0f, 0.0f)), lane) << "off " << off;
    }
}

}  // namespace

namespace {

struct DeadPlayerCase {
    const char* name;
    bool sameStep;    // the deciding death in the player's own step, else during the offer
    int enemyDeaths;  // down to the target, or one past it
    bool revived;     // the video watched, else the offer runs out
};

class RaceDecidedWhileThePlayerLiesDead : public RaceWorld, public ::testing::WithParamInterface<DeadPlayerCase> {};

// The target reached while the player's runner lies dead: a revive wins the
// stage at once, an offer that runs out loses it.
TEST_P(RaceDecidedWhileThePlayerLiesDead, WinsOnTheReviveAndLosesWhenTheOfferRunsOut) {
    const DeadPlayerCase& row = GetParam();
    ReachHome();
    CrowdRunAssetData& first = Stages().dataList.front();
    first.winEntity = first.totalEntity - 1;
    StartRace();
    CrowdRunController* race = Controller();
    ScreenRun* screen = Screen();

    Kill(race->playerEntity.get());
    if (!row.sameStep) Seconds(1.0f);
    for (int i = 0; i < row.enemyDeaths; ++i) Kill(race->laneEntityList.front());
    ASSERT_TRUE(screen->isRevive) << "the player's death came first: the revive is offered";
    EXPECT_EQ(Stages().currentStage, 1);

    if (row.revived) screen->OnRevive();  // what the watched video's reward does
    else ASSERT_TRUE(RunUntil([&] { return !screen->isRevive; }, 6.0f));
    EXPECT_TRUE(race->isComplete);
    EXPECT_TRUE(Shown(screen->groupComplete.get()));
    EXPECT_EQ(Stages().currentStage, row.revived ? 2 : 1);
    EXPECT_EQ(Gems(), row.revived ? first.winCurrency : first.loseCurrency);
}

INSTANTIATE_TEST_SUITE_P(Race, RaceDecidedWhileThePlayerLiesDead,
                         ::testing::Values(DeadPlayerCase{"SameStepRevived", true, 1, true},
                                           DeadPlayerCase{"DuringTheOfferPastTheTargetRevived", false, 2, true},
                                           DeadPlayerCase{"SameStepOfferRunsOut", true, 1, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace

namespace {

TEST_F(RaceWorld, AReviveWithNoVideoReadySaysSoAndTheOfferRunsOn) {
    ReachHome();
    StartRace();
    CrowdRunController* race = Controller();
    ScreenRun* screen = Screen();
    Kill(race->playerEntity.get());
    ASSERT_TRUE(screen->isRevive);

    FakeVideo nothingLoaded;
    nothingLoaded.ready = false;
    DataManager::SetRewardedVideo(&nothingLoaded);
    Press(*screen->btnRevive);
    EXPECT_EQ(nothingLoaded.shown, 0);
    const PopupNotification* notice = UIManager::Instance()->GetPopup<PopupNotification>();
    ASSERT_NE(notice, nullptr) << "the race has no notice to show it in";
    EXPECT_TRUE(Shown(notice->groupNoti.get()));
    EXPECT_EQ(notice->tmpNoti->text(), "Ads not ready yet.");
    const float left = screen->sliderReviveTimes->value();
    Seconds(1.0f);
    EXPECT_TRUE(screen->isRevive);
    EXPECT_LT(screen->sliderReviveTimes->value(), left);
}

}  // namespace

namespace {

// Where everything on the track stands: the camera, the player's runner, the rivals.
std::vector<glm::vec3> Track(const CrowdRunController& race) {
    std::vector<glm::vec3> at{race.cameraController->transform().position(), race.playerEntity->GetPosition()};
    for (const PlayerEntity* runner : race.laneEntityList) at.push_back(runner->GetPosition());
    return at;
}

// Which of them has moved ("camera", "player", "rival N"), or "" for none.
std::string Moved(const std::vector<glm::vec3>& from, const std::vector<glm::vec3>& to) {
    for (std::size_t i = 0; i < from.size(); ++i)
        if (from[i] != to[i]) return i == 0 ? "camera" : i == 1 ? "player" : "rival " + std::to_string(i - 2);
    return "";
}

// After GO ON the track holds still until the countdown ends, a finger
// dragging across the glass or not, as it does before the start.
TEST_F(RaceWorld, TheResumeCountdownHoldsTheTrackStill) {
    ReachHome();
    StartRace();
    CrowdRunController* race = Controller();
    ScreenRun* screen = Screen();
    Seconds(2.0f);
    Press(*screen->btnPause);
    Press(*screen->btnNo);
    ASSERT_TRUE(screen->isUnPause);

    const std::vector<glm::vec3> held = Track(*race);
    glm::vec2 finger{270.0f, 700.0f};
    rt::Input::PointerDown(finger);
    for (int frame = 0; screen->isUnPause && frame < 300; ++frame) {
        finger.x += frame < 60 ? 3.0f : -3.0f;
        rt::Input::PointerMove(finger);
        app_->Step();
        if (!screen->isUnPause) break;
        ASSERT_EQ(Moved(held, Track(*race)), "") << "at frame " << frame << " of the countdown";
    }
    rt::Input::PointerUp(finger);
    ASSERT_FALSE(screen->isUnPause);
    Seconds(0.5f);
    EXPECT_GT(race->playerEntity->GetPosition().z, held[1].z + 2.0f) << "the race did not go on";
}

// A pause asked for while the resume countdown runs (the back key, or the
// pause control above the countdown) holds the race under its card: the
// countdown stops, and GO ON counts down again from 3.
TEST_F(RaceWorld, APauseDuringTheResumeCountdownHoldsTheRaceUntilGoOn) {
    ReachHome();
    StartRace();
    CrowdRunController* race = Controller();
    ScreenRun* screen = Screen();
    ASSERT_TRUE(RunUntil([&] { return Shown(screen->groupRun.get()); }, 1.0f));
    for (const bool byBackKey : {true, false}) {
        SCOPED_TRACE(byBackKey ? "the back key" : "the pause control");
        Press(*screen->btnPause);
        Press(*screen->btnNo);
        ASSERT_TRUE(screen->isUnPause);
        Seconds(1.0f);
        if (byBackKey) {
            rt::Input::BackKey();
            app_->Step();
        } else {
            Press(*screen->btnPause);
        }
        ASSERT_TRUE(Shown(screen->groupPause.get()));
        Seconds(5.0f);
        EXPECT_TRUE(race->isPause) << "the race started under the pause card";
        EXPECT_TRUE(Shown(screen->groupPause.get()));
        EXPECT_FALSE(screen->isUnPause);

        Press(*screen->btnNo);
        EXPECT_EQ(screen->tmpCountdown->text(), "3");
        ASSERT_TRUE(RunUntil([&] { return !race->isPause; }, 4.0f));
        EXPECT_FALSE(Shown(screen->groupPause.get()));
    }
}

}  // namespace

namespace {

// "KEEP RUNNING?" answered no: the race ends as lost at once, as when the
// offer runs out, and a video reward that comes later revives nothing.
TEST_F(RaceWorld, NoThanksToTheReviveEndsTheRaceAsLost) {
    ReachHome();
    Stages().currentStage = 2;
    StartRace();
    CrowdRunController* race = Controller();
    ScreenRun* screen = Screen();
    Kill(race->playerEntity.get());
    ASSERT_TRUE(screen->isRevive);

    Press(*screen->btnNoThanks);
    EXPECT_FALSE(screen->isRevive);
    EXPECT_FALSE(Shown(screen->groupRevive.get()));
    EXPECT_TRUE(Shown(screen->groupComplete.get()));
    EXPECT_EQ(screen->tmpCompleteTitle->text(), "STAGE FAILED");
    EXPECT_EQ(Stages().currentStage, 1);
    EXPECT_EQ(Gems(), Stages().FindById(2).loseCurrency);

    screen->OnRevive();
    EXPECT_TRUE(race->isComplete);
    EXPECT_TRUE(race->playerEntity->IsDead());
}

}  // namespace

namespace {

TEST_F(RaceWorld, ThePlayersRunnerWearsTheColourChosenAtHome) {
    ReachHome();
    ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
    Press(*home->btnChangeColor);
    const glm::vec4 chosen = GameManager::Instance()->SkinData()->mainColor;
    ASSERT_NE(chosen, DataManager::Instance()->GetDataConfig<NewSkinAsset>()->FindByID(0)->mainColor);
    StartRace();
    const PlayerEntity* runner = Controller()->playerEntity.get();
    EXPECT_EQ(runner->characterAnimation->currentAnimator->body_SMR->color(), chosen);
}

}  // namespace

namespace {

// Leaving the race goes home as quickly as a player expects, without the
// launch's loading bar: the home screen is up and taking touches within
// half a second of the quit.
TEST_F(RaceWorld, QuittingTheRaceIsBackHomeWithinHalfASecondWithoutTheLoadingBar) {
    ReachHome();
    StartRace();
    ScreenRun* screen = Screen();
    Press(*screen->btnPause);
    Press(*screen->btnYes);
    LoadingManager* loading = LoadingManager::Instance();
    bool barShown = false;
    const bool backHome = RunUntil(
        [&] {
            barShown = barShown || (loading->groupProgress && loading->groupProgress->alpha() > 0.0f);
            // The game scene's screens are registered a frame or more after it is up.
            const bool inGameScene = rt::Runtime::Get().scenes().FindComponent<UIManager>() && !Controller();
            const ScreenHome* home = inGameScene ? UIManager::Instance()->GetScreen<ScreenHome>() : nullptr;
            return home && home->isShowing && !loading->isProgress;
        },
        0.5f);
    EXPECT_TRUE(backHome) << "not home and clear of the overlay half a second after the quit";
    EXPECT_FALSE(barShown);
}

}  // namespace
