#include "game/ui/ScreenLoseGame.h"

#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"  // GameManager.h reads its map and crowd inline
#include "game/foundation/UIManager.h"
#include "game/services/ADKeys.h"
#include "game/ui/ScreenHome.h"
#include "game/runner/Player.h"

void ScreenLoseGame::OnInit() {
    ScreenBase::OnInit();
    if (btnReviveByAds) btnReviveByAds->onClick().AddListener([this] { OnClickRevive(); });
    if (btnReset) btnReset->onClick().AddListener([this] { OnClickReset(); });
    rt::Ref<ScreenLoseGame> self = this;
    DataManager::Instance()->SetRewardHandler(AdType::LEVEL_CONTINUE, [self] {
        if (self) self->OnRevive();
    });
}

void ScreenLoseGame::OnShow() {
    ScreenBase::OnShow();
    PlayEntrance(kEntranceSeconds);
    if (tmpCoin) tmpCoin->SetText("+" + std::to_string(GameManager::Instance()->coinCollected));
}

bool ScreenLoseGame::OnBack() {
    if (!isShowing) return false;
    // Not while a revive video plays: its reward may still revive this run.
    if (DataManager::Instance()->IsShowingRewardedAds()) return true;
    OnClickReset();
    return true;
}

void ScreenLoseGame::SetButtonRevive(bool value) {
    if (btnReviveByAds) btnReviveByAds->gameObject().SetActive(value);
    if (btnReset) btnReset->gameObject().SetActive(!value);
    if (!value) return;
    rt::Button* reset = btnReset.get();
    rt::Tweens::DelayedCall(reset, kResetDelaySeconds, rt::Clock::Real,
                            [reset] { reset->gameObject().SetActive(true); });
}

void ScreenLoseGame::OnRevive() { GameManager::Instance()->ContinueLevel(); }

void ScreenLoseGame::OnClickRevive() {
    rt::Haptics::Play(rt::HapticKind::Success);
    DataManager::Instance()->OnShowRewardedAds(ADKeys::LEVEL_CONTINUE, AdType::LEVEL_CONTINUE);
}

void ScreenLoseGame::OnClickReset() {
    rt::Haptics::Play(rt::HapticKind::LightImpact);
    // The "+N" this screen shows is paid on the way home. The reset clears
    // the count, so it is read first, and paid once the home screen's gold
    // counter is up, so the coins are seen flying into it.
    const int shown = GameManager::Instance()->coinCollected;
    GameManager::Instance()->ResetLevel();
    UIManager::Instance()->HideScreen<ScreenLoseGame>();
    UIManager::Instance()->ShowScreen<ScreenHome>();
    if (auto* wallet = DataManager::Instance()->GetData<DataCurrency>(); wallet && shown > 0) {
        wallet->Credit(CurrencyType::Gold, shown, true);
        wallet->SaveData();  // paid is kept, as a win's claim is
    }
}
