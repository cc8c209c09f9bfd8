/*
 * Fills one calendar card from its day's data and picks one look, which sets the markers and the
 * button together.
 */
#include "game/ui/ItemDailyReward.h"

#include "game/data/DataManager.h"
#include "game/foundation/FrameworkUtility.h"

#include <string>

void ItemDailyReward::SetDailyRewardData(DailyRewardData* data) {
    dailyRewardData = data;
    if (!data) return;
    const DailyRewardConfigData& day = data->ConfigData();
    if (tmpDay) tmpDay->SetText("DAY " + std::to_string(day.id));
    if (tmpValue) tmpValue->SetText(DataManager::Instance()->GetReward(day.rewardtype, day.rewardvalue));

    const int d = data->SaveData().id;
    const int c = data->ClaimDay();
    // With claim day 3, day 2 shows as claimed and day 4 as locked; day 3 needs the date test
    // below.
    if (d < c) {
        ShowLook(Look::Claimed);
    } else if (d > c) {
        ShowLook(Look::Locked);
    } else {
        // Without both a later date and the canClaim flag, the current day counts as already
        // claimed.
        const bool newDay = FrameworkUtility::GetTimeSpan(DataManager::Now(), data->LastClaimDate()).count() > 0;
        ShowLook(newDay && data->SaveData().canClaim ? Look::Claimable : Look::Claimed);
    }
}

void ItemDailyReward::ShowLook(Look look) {
    if (goClaimed) goClaimed->SetActive(look == Look::Claimed);
    if (goHighLight) goHighLight->SetActive(look == Look::Claimable);
    if (goLocked) goLocked->SetActive(look == Look::Locked);
    if (btnClaim) btnClaim->SetInteractable(look == Look::Claimable);
}
