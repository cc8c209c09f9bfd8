/*
 * Runs the level HUD and its quit question. While the screen is shown, a routine keeps copying the
 * level's progress to the slider, and a listener on the player data redraws the key icons as the
 * count changes. The reset button and the back key lead to AskQuit, which pauses the run; from
 * there GoOn resumes it, and Quit resets the level and goes home.
 */
#include "game/ui/ScreenInGame.h"

#include "engine/tween/Tweens.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"  // GameManager.h reads its map and crowd inline
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/UIManager.h"
#include "game/ui/ScreenHome.h"
#include "game/runner/Player.h"

void ScreenInGame::OnInit() {
    ScreenBase::OnInit();
    if (btnReset) btnReset->onClick().AddListener([this] { AskQuit(); });
    if (btnQuit) btnQuit->onClick().AddListener([this] { Quit(); });
    if (btnGoOn) btnGoOn->onClick().AddListener([this] { GoOn(); });
    dataPlayer = DataManager::Instance()->GetData<DataPlayer>();
    if (dataPlayer && keyListener == 0)
        keyListener = dataPlayer->OnKeyCollectChanged.AddListener([this](int value) { UpdateKeys(value); });
}

void ScreenInGame::Destroyed() {
    if (dataPlayer && keyListener != 0) dataPlayer->OnKeyCollectChanged.RemoveListener(keyListener);
}

void ScreenInGame::OnShow() {
    ScreenBase::OnShow();
    UpdateKeys(DataManager::Instance()->GetData<DataPlayer>()->KeyCollect());
    SetTutorial(false);
    // A second showing without a hide between would otherwise leave two loops running.
    rt::StopRoutine(updateTimeRoutine);
    updateTimeRoutine = rt::StartRoutine(this, I_UpdateTime());
    if (sliderProgress) sliderProgress->SetValue(0.0f);
    SetProgress(true);
    GameManager* game = GameManager::Instance();
    if (tmpLevel) {
        tmpLevel->SetFontSize(game->cachedIsBonusLevel ? kBonusFontSize : kLevelFontSize);
        tmpLevel->SetText(game->GetLevelText(DataManager::Instance()->GetData<DataLevel>()->CurrentLevelId()));
    }
}

void ScreenInGame::OnHide() {
    ScreenBase::OnHide();
    rt::StopRoutine(updateTimeRoutine);
    // Closes the question with the screen, so it isn't still open at the next showing.
    FrameworkUtility::SetActive(groupQuit.get(), false, 0.0f);
}

bool ScreenInGame::OnBack() {
    if (!isShowing) return false;
    if (IsAsking())
        GoOn();
    else
        AskQuit();
    return true;
}

rt::Routine ScreenInGame::I_UpdateTime() {
    // Has no end of its own; OnHide stops it through the handle.
    for (;;) {
        UpdateTime();
        co_await rt::WaitSeconds{UPDATE_TIME_RATE};
    }
}

void ScreenInGame::UpdateTime() {
    if (sliderProgress) sliderProgress->SetValue(GameManager::Instance()->GetLevelProgress());
}

void ScreenInGame::UpdateKeys(int value) {
    for (std::size_t i = 0; i < keysList.size(); ++i) {
        rt::GameObject* icon = keysList[i].get();
        if (!icon) continue;
        // With a value of 2, icons 0 and 1 are on and the rest off.
        icon->SetActive(static_cast<int>(i) < value);
        // A punch still running would leave the icon at its swollen size.
        rt::Tweens::Kill(&icon->transform(), true);
        rt::Tween::PunchScale(&icon->transform(), glm::vec3(0.2f), 0.2f, 1, 1.0f);
    }
}

void ScreenInGame::SetTutorial(bool value) {
    if (holdDrag_GO) holdDrag_GO->SetActive(value);
}

void ScreenInGame::SetProgress(bool isActive) { FrameworkUtility::SetActive(groupProgress.get(), isActive, 0.0f); }

// The group's own raycast flag is the state, so there is no second flag to keep in step; without a
// group the answer is no.
bool ScreenInGame::IsAsking() const { return groupQuit && groupQuit->blocksRaycasts(); }

void ScreenInGame::AskQuit() {
    // A repeated ask must not pause the run again.
    if (IsAsking()) return;
    GameManager::Instance()->PauseRun();
    FrameworkUtility::SetActive(groupQuit.get(), true, 0.0f);
}

void ScreenInGame::GoOn() {
    FrameworkUtility::SetActive(groupQuit.get(), false, 0.0f);
    GameManager::Instance()->ResumeRun();
}

void ScreenInGame::Quit() {
    FrameworkUtility::SetActive(groupQuit.get(), false, 0.0f);
    // Restores the time scale rather than calling ResumeRun, since this run is reset and not
    // carried on.
    GameManager::Instance()->ResumeTimeScale();
    GameManager::Instance()->ResetLevel();
    UIManager::Instance()->ShowScreen<ScreenHome>();
}
