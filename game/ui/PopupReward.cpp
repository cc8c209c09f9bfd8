/*
 * Offers one accessory and settles it in one of three ways, with the win screen hidden while the
 * offer is up. SetType picks the accessory, and the claims and the let-go act on that stored type,
 * so it has to be set before they run. The free claim unlocks at once; the video claim asks for
 * the ad, and its unlock follows in the reward handler that OnInit registers. Whichever way it
 * ends, the win screen is brought back before the popup hides.
 */
#include "game/ui/PopupReward.h"

#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/NewDataShop.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/UIManager.h"
#include "game/services/ADKeys.h"
#include "game/services/AudioManager.h"
#include "game/ui/ScreenWinGame.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace {

// The win screen steps aside while the outfit is on offer: seen and touched, or neither.
void ShowWinScreen(bool shown) {
    if (ScreenWinGame* win = UIManager::Instance()->GetScreen<ScreenWinGame>())
        FrameworkUtility::SetActive(win->cvGroup.get(), shown, 0.0f);
}

}  // namespace

void PopupReward::OnInit() {
    PopupBase::OnInit();
    // The handler holds a Ref and tests it, so a reward that arrives after the popup is gone does
    // nothing.
    DataManager::Instance()->SetRewardHandler(AdType::SKIN_KEY, [self = rt::Ref<PopupReward>(this)] {
        if (self) self->OnClaimAdsRewarded();
    });
}

void PopupReward::OnShow() {
    PopupBase::OnShow();
    AudioManager::Instance()->PlayOnceShot(AudioType::SFX_UNLOCK_SKIN);
    if (rt::Transform* board = board_TF.get()) {
        // A punch cut short could leave the board off size, so it is stopped and the scale put
        // back to 1 first.
        rt::Tweens::Kill(board);
        board->SetLocalScale(glm::vec3(1.0f));
        rt::Tween::PunchScale(board, glm::vec3(0.5f), 0.35f, 2, 0.0f).SetEase(rt::Ease::OutQuad);
    }
    const auto* level = DataManager::Instance()->GetData<DataLevel>();
    const int id = level ? level->CurrentLevelId() : 1;
    // Ids 1 to 3 give 0 to 2 and are free; id 4 gives 3 and brings the video and let-go controls.
    if (btnClaimNormal) btnClaimNormal->gameObject().SetActive(id - 1 < 3);
    if (btnClaimAds) btnClaimAds->gameObject().SetActive(id - 1 >= 3);
    if (btnLoseIt) btnLoseIt->gameObject().SetActive(id - 1 >= 3);
    ShowWinScreen(false);
}

void PopupReward::OnHide() { PopupBase::OnHide(); }

bool PopupReward::OnBack() { return BackPresses(nullptr); }

void PopupReward::SetType(AccessoryType accessoryType) {
    type = accessoryType;
    const auto accessories = DataManager::Instance()->GetDataConfig<AccessoryAsset>();
    // Without the accessory asset data is null, and the icon keeps the sprite it had.
    data = accessories ? accessories->FindByType(type) : nullptr;
    if (data && imgIcon) imgIcon->SetSprite(data->icon);
}

void PopupReward::ClaimNormal() {
    Unlock();
    ShowWinScreen(true);
    AudioManager::Instance()->PlayOnceShot(AudioType::SFX_END_RANDOM_SHOP);
    OnHide();
}

void PopupReward::ClaimAds() { DataManager::Instance()->OnShowRewardedAds(ADKeys::SKIN_KEY, AdType::SKIN_KEY); }

void PopupReward::LoseIt() {
    if (auto* shop = DataManager::Instance()->GetData<NewDataShop>()) shop->UpdatePercent(type, 0.0f);
    ShowWinScreen(true);
    OnHide();
}

void PopupReward::OnClaimAdsRewarded() {
    Unlock();
    ShowWinScreen(true);
    OnHide();
}

void PopupReward::Unlock() {
    auto* shop = DataManager::Instance()->GetData<NewDataShop>();
    if (!shop) return;
    shop->UpdatePercent(type, 1.0f);
    shop->UpdateCurrentAccessoryType(type, ShopCategoryType::CHEST);
}
