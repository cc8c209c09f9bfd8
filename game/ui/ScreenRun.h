#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routines.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/CrowdRunAsset.h"
#include "game/foundation/ScreenBase.h"

#include <functional>
#include <vector>

// The lane race's HUD: it loads the race scene while it counts the runners
// up, counts down from 3, then shows the runners left with a pause control;
// the pause asks whether to quit, a lost runner gets a 5-second revive offer
// and a finished stage its result. It lives beside the loading overlay and
// survives scene loads, as the race replaces the game scene under it.
class ScreenRun : public ScreenBase {
public:
    static constexpr const char* kRaceScene = "Entity_Run";
    static constexpr float kCountUpSeconds = 5.0f;
    static constexpr float kCountdownSeconds = 3.0f;
    static constexpr float kReviveSeconds = 5.0f;

    rt::Ref<rt::CanvasGroup> groupLoading;
    rt::Ref<rt::Text> tmpGoal;
    rt::Ref<rt::Text> tmpRunner;
    std::vector<rt::Ref<rt::GameObject>> goStageList;
    rt::Ref<rt::CanvasGroup> groupRun;
    rt::Ref<rt::Text> tmpRunnerLeft;
    rt::Ref<rt::Button> btnPause;
    rt::Ref<rt::CanvasGroup> groupPause;
    rt::Ref<rt::Button> btnYes;
    rt::Ref<rt::Button> btnNo;
    rt::Ref<rt::CanvasGroup> groupUnPause;
    rt::Ref<rt::Text> tmpCountdown;
    rt::Ref<rt::CanvasGroup> groupComplete;
    // The card's title: a won stage is complete, a lost one is not.
    rt::Ref<rt::Text> tmpCompleteTitle;
    std::vector<rt::Ref<rt::GameObject>> goStageCompleteList;
    rt::Ref<rt::Text> tmpCurrency;
    rt::Ref<rt::Button> btnPlay;
    rt::Ref<rt::CanvasGroup> groupRevive;
    rt::Ref<rt::Slider> sliderReviveTimes;
    rt::Ref<rt::Button> btnRevive;
    // Declines the offer: the race ends as lost, as when the offer runs out.
    rt::Ref<rt::Button> btnNoThanks;
    // The wallet's gems, beside the runner counter.
    rt::Ref<rt::Text> tmpGem;

    int stageId = 0;
    CrowdRunAssetData stageData;
    bool isLoading = false;
    bool isUnPause = false;
    bool isRevive = false;
    rt::RoutineHandle reviveRoutine;

    // Set by the race controller.
    std::function<void()> OnPauseGame;
    std::function<void()> OnUnPauseGame;
    std::function<void()> OnReviveSuccess;
    std::function<void()> OnReviveFail;

    void OnInit() override;
    void OnShow() override;
    // The back key answers the topmost part: the quit question goes on, the
    // revive offer is declined, the result card leaves for the home screen,
    // the race pauses.
    bool OnBack() override;
    // A running race pauses while the game is away (another app, a hidden
    // browser tab) and counts down again on its return.
    void AppPaused() override;
    void AppResumed() override;

    // Leaves the game scene's level for the race at `stage`: the level goes,
    // the home screen hides and this screen loads the race.
    void EnterRace(int stage);
    void Loading(int stage);
    void Play();
    void Pause();
    void UnPause();
    void Complete(bool isWin);
    void Revive();
    void OnRevive();
    void DeclineRevive();
    void Quit();
    void SetRunnerLeft(int amount);

private:
    rt::Routine I_Loading(int stage);
    rt::Routine I_CountUp();
    rt::Routine I_Countdown();
    void HideCountdown();
    rt::Routine I_Revive();
    void OnClickRevive();
    void EndReviveOffer();
    void ShowGems();
    static void Show(rt::CanvasGroup* group, bool shown);
    static bool Shown(const rt::CanvasGroup* group);

    bool listenersAdded_ = false;
    bool pausedAway_ = false;  // the pause card is up because the game went away
    rt::RoutineHandle loading_;
    rt::RoutineHandle countdown_;
};
