#include "game/ui/PopupDailyReward.h"

#include "game/data/DataManager.h"
#include "game/data/DataReward.h"
#include "game/foundation/UIManager.h"
#include "game/services/ADKeys.h"
#include "game/ui/ScreenHome.h"

namespace {
// The video claim pays the day three times over, as its ad kind
// (DAILYREWARD_X3) says; its placement is the key named for such claims.
constexpr int kVideoMultiplier = 3;
}  // namespace

bool PopupDailyReward::HasRewardToClaim() {
    auto* reward = DataManager::Instance()->GetData<DataReward>();
    if (!reward) return false;
    const rt::DateTime now = DataManager::Now();
    for (const DailyRewardData& day : reward->dailyRwDataList)
        if (day.CanClaimOn(now)) return true;
    return false;
}

void PopupDailyReward::OnInit() {
    PopupBase::OnInit();
    if (btnClose) btnClose->onClick().AddListener([] { UIManager::Instance()->HidePopup<PopupDailyReward>(); });
    if (btnClaimAds) btnClaimAds->onClick().AddListener([this] { ClaimAds(); });
    if (btnClaim) btnClaim->onClick().AddListener([this] { ClaimReward(1); });
    for (const auto& item : itemListReward)
        if (item) item->OnInit();
    dataReward = DataManager::Instance()->GetData<DataReward>();
    DataManager::Instance()->SetRewardHandler(AdType::DAILYREWARD_X3, [self = rt::Ref<PopupDailyReward>(this)] {
        if (self) self->ClaimReward(kVideoMultiplier);
    });
}

void PopupDailyReward::OnShow() {
    UpdateReward();
    PopupBase::OnShow();
}

void PopupDailyReward::OnHide() {
    PopupBase::OnHide();
    // A claimed day takes the home screen's way here away until the next one.
    if (ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>()) home->UpdateBtnDailyReward();
}

bool PopupDailyReward::OnBack() { return BackPresses(btnClose.get()); }

void PopupDailyReward::UpdateReward() {
    canClaimReward = false;
    for (std::size_t i = 0; i < itemListReward.size(); ++i) {
        ItemDailyReward* item = itemListReward[i].get();
        DailyRewardData* day = dataReward ? dataReward->DailyRewardDataFindByIndex(static_cast<int>(i)) : nullptr;
        if (!item || !day) continue;
        item->SetDailyRewardData(day);
        if (!canClaimReward) {
            canClaimReward = item->CanClaim();
            claimReward = day;
        }
    }
    if (btnClaim) btnClaim->gameObject().SetActive(canClaimReward);
    if (btnClaimAds) btnClaimAds->gameObject().SetActive(canClaimReward);
}

void PopupDailyReward::ClaimReward(int multi) {
    // A video that ends after the day was claimed another way pays nothing.
    if (!canClaimReward || !claimReward || !dataReward) return;
    const DailyRewardConfigData& day = claimReward->ConfigData();
    // The gold and the day marked as claimed land together: never one without the other.
    DataManager* data = DataManager::Instance();
    data->HoldSaves();
    data->ClaimReward(day.rewardtype, day.rewardvalue, multi);
    dataReward->ChangeDailyRewardSaveData(*claimReward);
    data->CommitSaves();
    UIManager::Instance()->HidePopup<PopupDailyReward>();
    UpdateReward();
}

void PopupDailyReward::ClaimAds() {
    if (canClaimReward) DataManager::Instance()->OnShowRewardedAds(ADKeys::VIDEO_KEY_X2_X3, AdType::DAILYREWARD_X3);
}
