#include "game/ui/ScreenRun.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingManager.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/scenes/Master.h"
#include "game/foundation/UIManager.h"
#include "game/services/ADKeys.h"
#include "game/ui/PopupCurrency.h"
#include "game/ui/ScreenHome.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {
std::string Fraction(int amount, int total) { return std::to_string(amount) + "/" + std::to_string(total); }
}  // namespace

void ScreenRun::Show(rt::CanvasGroup* group, bool shown) { FrameworkUtility::SetActive(group, shown, 0.0f); }

// Visibility is read back from the alpha and not kept in a flag; a null group counts as hidden.
bool ScreenRun::Shown(const rt::CanvasGroup* group) { return group && group->alpha() > 0.0f; }

void ScreenRun::OnInit() {
    ScreenBase::OnInit();
    // Every game scene's screen manager initialises this screen again; its
    // controls are wired once.
    if (listenersAdded_) return;
    listenersAdded_ = true;
    if (btnPause) btnPause->onClick().AddListener([this] { Pause(); });
    if (btnYes) btnYes->onClick().AddListener([this] { Quit(); });
    if (btnNo) btnNo->onClick().AddListener([this] { UnPause(); });
    if (btnPlay) btnPlay->onClick().AddListener([this] { Play(); });
    if (btnRevive) btnRevive->onClick().AddListener([this] { OnClickRevive(); });
    if (btnNoThanks) btnNoThanks->onClick().AddListener([this] { DeclineRevive(); });
}

void ScreenRun::OnShow() {
    ScreenBase::OnShow();
    for (rt::CanvasGroup* group : {groupLoading.get(), groupRun.get(), groupPause.get(), groupUnPause.get(),
                                   groupComplete.get(), groupRevive.get()})
        Show(group, false);
    ShowGems();
}

bool ScreenRun::OnBack() {
    if (!isShowing) return false;
    if (Shown(groupPause.get())) {
        UnPause();
        return true;
    }
    if (isRevive) {
        DeclineRevive();
        return true;
    }
    if (Shown(groupComplete.get())) {
        Quit();
        return true;
    }
    // Loading and the first countdown have no control to answer for.
    if (!Shown(groupRun.get())) return false;
    Pause();
    return true;
}

void ScreenRun::AppPaused() {
    // A countdown under way holds the race already; the revive offer has
    // its own clock.
    if (!isShowing || isRevive || isUnPause || !Shown(groupRun.get()) || Shown(groupPause.get())) return;
    rt::Log::Info("Race paused: the game went to the background");
    Pause();
    pausedAway_ = true;
}

void ScreenRun::AppResumed() {
    // A player who answered the card meanwhile (or left the race) has said what happens next.
    if (!std::exchange(pausedAway_, false) || !Shown(groupPause.get())) return;
    rt::Log::Info("Race resumed: the game is back");
    UnPause();
}

void ScreenRun::OnClickRevive() {
    rt::Haptics::Play(rt::HapticKind::Success);
    DataManager::Instance()->OnShowRewardedAds(ADKeys::LEVEL_CONTINUE, AdType::LEVEL_CONTINUE);
}

// The label does not follow the wallet by itself; it is refreshed when the screen shows, when a
// race loads and when a stage ends.
void ScreenRun::ShowGems() {
    const auto* currency = DataManager::Instance()->GetData<DataCurrency>();
    if (tmpGem && currency) tmpGem->SetText(std::to_string(currency->GetCurrency(CurrencyType::Gem)));
}

// OnShow is called directly and must come before Loading: it hides every group, including the
// loading one that Loading's routine turns on.
void ScreenRun::EnterRace(int stage) {
    GameManager::Instance()->DestroyLevel();
    UIManager* screens = UIManager::Instance();
    screens->HideScreen<ScreenHome>();
    screens->HidePopup<PopupCurrency>();
    OnShow();
    Loading(stage);
}

void ScreenRun::Loading(int stage) {
    // A second press while a race loads would leave the first load waiting
    // for ever behind the second.
    if (isLoading) return;
    for (const rt::Ref<rt::GameObject>& marker : goStageList)
        if (marker) marker->SetActive(false);
    // Stays true until the count-up has ended, not just until the scene is in; Quit also clears
    // it, so that a race can be loaded again later.
    isLoading = true;
    rt::StopRoutine(loading_);
    loading_ = rt::StartRoutine(this, I_Loading(stage));
}

rt::Routine ScreenRun::I_Loading(int stage) {
    stageId = stage;
    if (auto asset = DataManager::Instance()->GetDataConfig<CrowdRunAsset>()) stageData = asset->FindById(stageId);
    if (tmpGoal) tmpGoal->SetText("REACH TOP " + std::to_string(stageData.winEntity));
    if (tmpRunner) tmpRunner->SetText("Runners\n" + Fraction(0, stageData.totalEntity));
    if (tmpRunnerLeft) tmpRunnerLeft->SetText(Fraction(stageData.totalEntity, stageData.totalEntity));
    ShowGems();
    Show(groupLoading.get(), true);
    co_await rt::EndOfFrame{};

    std::shared_ptr<rt::SceneLoad> load = rt::Runtime::Get().scenes().LoadSceneAsync(kRaceScene);
    // The scene is held back until its progress reaches 0.9 and one more frame has ended, then
    // released below. The loading panel is already up by then and covers the switch.
    load->allowSceneActivation = false;
    while (load->progress < 0.9f) {
        rt::Log::Error("Loading progress: {}%", load->progress * 100.0f);
        co_await rt::NextFrame{};
    }
    co_await rt::EndOfFrame{};
    load->allowSceneActivation = true;

    // The count-up starts only after the scene is released and is awaited in full, so the loading
    // panel stays for at least kCountUpSeconds more, however fast the load was.
    co_await I_CountUp();
    Show(groupLoading.get(), false);
    isLoading = false;
    // One countdown at a time: a pause during this one replaces it with its own.
    rt::StopRoutine(countdown_);
    countdown_ = rt::StartRoutine(this, I_Countdown());
}

// The count grows linearly with time and is rounded to the nearest runner: with 40 runners, 1.3 s
// in gives 40 * 1.3 / 5 = 10.4, shown as 10/40.
rt::Routine ScreenRun::I_CountUp() {
    const int total = stageData.totalEntity;
    float elapsed = 0.0f;
    while (elapsed < kCountUpSeconds) {
        const float shown = std::min(elapsed, kCountUpSeconds);
        const int counted = static_cast<int>(std::lround(static_cast<float>(total) * shown / kCountUpSeconds));
        if (tmpRunner) tmpRunner->SetText("Runners\n" + Fraction(counted, total));
        co_await rt::NextFrame{};
        elapsed += rt::Time::deltaTime();
    }
    // The last frame of the loop falls short of the full time, so the exact total is written once
    // more here.
    if (tmpRunner) tmpRunner->SetText("Runners\n" + Fraction(total, total));
}

rt::Routine ScreenRun::I_Countdown() {
    isUnPause = true;
    if (tmpCountdown) tmpCountdown->SetText("3");
    Show(groupUnPause.get(), true);
    float elapsed = 0.0f;
    while (elapsed < kCountdownSeconds) {
        // 3, 2, 1: each number for a second, the first from the very first
        // frame (at 0 s the floor alone would say 4), never 0 on the last.
        const int shown = std::clamp(static_cast<int>(std::floor(kCountdownSeconds - elapsed + 1.0f)), 1,
                                     static_cast<int>(kCountdownSeconds));
        if (tmpCountdown) tmpCountdown->SetText(std::to_string(shown));
        co_await rt::NextFrame{};
        elapsed += rt::Time::deltaTime();
    }
    HideCountdown();
    if (OnUnPauseGame) OnUnPauseGame();
    Show(groupRun.get(), true);
}

// Starts the stage the config holds as current, or stage 1 without a config.
void ScreenRun::Play() {
    Show(groupComplete.get(), false);
    const auto asset = DataManager::Instance()->GetDataConfig<CrowdRunAsset>();
    Loading(asset ? asset->currentStage : 1);
}

void ScreenRun::Pause() {
    GameManager::Instance()->SetTimeScale(0.0f);
    // A resume countdown under way ends here: going on counts from 3 again,
    // and no frozen number waits behind the card.
    rt::StopRoutine(countdown_);
    HideCountdown();
    Show(groupPause.get(), true);
    if (OnPauseGame) OnPauseGame();
}

// Time runs again at once, since the countdown needs it, but the race hears OnUnPauseGame only at
// the countdown's end. A countdown that was cut off by the pause is dropped and begun anew.
void ScreenRun::UnPause() {
    GameManager::Instance()->ResumeTimeScale();
    Show(groupPause.get(), false);
    rt::StopRoutine(countdown_);
    countdown_ = rt::StartRoutine(this, I_Countdown());
}

void ScreenRun::HideCountdown() {
    Show(groupUnPause.get(), false);
    if (tmpCountdown) tmpCountdown->SetText("");
    isUnPause = false;
}

void ScreenRun::Complete(bool isWin) {
    Show(groupRun.get(), false);
    Show(groupComplete.get(), true);
    if (tmpCompleteTitle) tmpCompleteTitle->SetText(isWin ? "STAGE COMPLETE" : "STAGE FAILED");
    // A win lights the first `stage` markers: for stage 3, indices 0, 1 and 2. A loss lights index
    // 0 alone, whatever the stage.
    for (std::size_t i = 0; i < goStageCompleteList.size(); ++i)
        if (goStageCompleteList[i])
            goStageCompleteList[i]->SetActive(isWin ? static_cast<int>(i) < stageData.stage : i == 0);
    if (tmpCurrency) tmpCurrency->SetText(std::to_string(isWin ? stageData.winCurrency : stageData.loseCurrency));
    ShowGems();
}

void ScreenRun::Revive() {
    // A granted video revives this race, not an ordinary level.
    const rt::Ref<ScreenRun> self = this;
    // ScreenLoseGame registers a handler for the same reward type, so this one is set again with
    // each offer. The Ref is tested because the video may end after this screen is gone.
    DataManager::Instance()->SetRewardHandler(AdType::LEVEL_CONTINUE, [self] {
        if (self) self->OnRevive();
    });
    rt::StopRoutine(reviveRoutine);
    reviveRoutine = rt::StartRoutine(this, I_Revive());
}

rt::Routine ScreenRun::I_Revive() {
    isRevive = true;
    if (sliderReviveTimes) sliderReviveTimes->SetValue(1.0f);
    Show(groupRevive.get(), true);
    float elapsed = 0.0f;
    while (elapsed < kReviveSeconds) {
        if (sliderReviveTimes) sliderReviveTimes->SetValue(1.0f - elapsed / kReviveSeconds);
        co_await rt::NextFrame{};
        // The offer waits while its video plays.
        if (!DataManager::Instance()->IsShowingRewardedAds()) elapsed += rt::Time::deltaTime();
    }
    reviveRoutine = {};
    EndReviveOffer();
}

// The offer ends unanswered, by its clock or by the player's no: the race is lost.
void ScreenRun::EndReviveOffer() {
    Show(groupRevive.get(), false);
    if (sliderReviveTimes) sliderReviveTimes->SetValue(0.0f);
    isRevive = false;
    if (OnReviveFail) OnReviveFail();
}

void ScreenRun::DeclineRevive() {
    // Not while its video plays: the video's own close answers then.
    if (!isRevive || DataManager::Instance()->IsShowingRewardedAds()) return;
    rt::StopRoutine(reviveRoutine);
    reviveRoutine = {};
    EndReviveOffer();
}

void ScreenRun::OnRevive() {
    // A reward that comes after the offer has run out revives nothing.
    if (!isRevive) return;
    isRevive = false;
    Show(groupRevive.get(), false);
    Show(groupRun.get(), true);
    // Stopping the clock before the callback keeps OnReviveFail from following a revive that
    // succeeded.
    rt::StopRoutine(reviveRoutine);
    reviveRoutine = {};
    if (OnReviveSuccess) OnReviveSuccess();
}

void ScreenRun::Quit() {
    GameManager::Instance()->ResumeTimeScale();
    OnHide();
    isLoading = isUnPause = isRevive = false;
    rt::StopRoutine(loading_);
    rt::StopRoutine(countdown_);
    rt::StopRoutine(reviveRoutine);
    OnPauseGame = OnUnPauseGame = OnReviveSuccess = OnReviveFail = nullptr;
    // Going home is quick: the home screen the player left, without the
    // launch's loading bar.
    LoadingManager::Instance()->SwitchScene("GameScene", [] { Master::Instance()->OnGameSceneLoaded(); });
}

void ScreenRun::SetRunnerLeft(int amount) {
    if (tmpRunnerLeft) tmpRunnerLeft->SetText(Fraction(amount, stageData.totalEntity));
}
