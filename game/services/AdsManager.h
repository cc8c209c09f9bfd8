#pragma once

#include "game/data/IRewardedVideo.h"
#include "game/foundation/SceneSingleton.h"

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <string>

namespace rt {
class RewardedVideoService;
struct AdError;
struct AdInfo;
struct AdReward;
}  // namespace rt

// The game's side of the rewarded-video SDK. The data manager is its only
// caller: it asks CanShowRewardedAd, then ShowRewardedAds, and is told of the
// reward through DataManager::OnShowRewardedAdsComplete. Failed loads are
// retried after 2, 4, 8, 16, 32 and then every 64 seconds of game time; a
// success starts the count again. A new video is loaded after each one closes
// and after each display failure.
//
// The SDK here is the local rt::RewardedVideoService on this object, with its
// full-screen overlay (RewardedVideoOverlay); its events reach the handlers
// from the frame loop.
class AdsManager : public SceneSingleton<AdsManager>, public IRewardedVideo {
public:
    AdsManager();

    // The SDK account and the one rewarded ad unit every placement uses (settings).
    const std::string SdkKey;
    std::string RW_AD_KEY;

    void InitializeRewardedAds();
    void LoadRewardedAd(const std::string& adKey);
    bool CanShowRewardedAd() override;
    // Does not check readiness: the data manager has asked CanShowRewardedAd.
    void ShowRewardedAds() override;
    bool IsShowingRewardedAd() const override;
    rt::Routine ReLoadRewardAd(std::string adUnitId, float delay);

    // The SDK's local stand-in (settings, state), for tests and tools.
    rt::RewardedVideoService* rewardedVideoService() const;

protected:
    void Created() override;
    void Destroyed() override;

private:
    void OnSdkInitializedEvent();
    void OnRewardedAdLoadedEventHandle(const std::string& adKey, const rt::AdInfo& adInfo);
    void OnRewardedAdFailedEventHandle(const std::string& adKey, const rt::AdError& errorInfo);
    void OnRewardedAdFailedToDisplayEventHandle(const std::string& adKey, const rt::AdError& errorInfo,
                                                const rt::AdInfo& adInfo);
    void OnRewardedAdDisplayedEventHandle(const std::string& adKey, const rt::AdInfo& adInfo);
    void OnRewardedAdClickedEventHandle(const std::string& adKey, const rt::AdInfo& adInfo);
    void OnRewardedAdDismissedEventHandle(const std::string& adKey, const rt::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEventHandle(const std::string& adKey, const rt::AdReward& reward,
                                               const rt::AdInfo& adInfo);

    int rewardedRetryAttempt = 0;
    rt::Ref<rt::RewardedVideoService> service_;
};
