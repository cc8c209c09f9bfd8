#pragma once

// The rewarded-video service as the data manager uses it: ask whether a video
// is ready, then show it. The ads manager implements it and registers itself
// with DataManager::SetRewardedVideo; the reward comes back through
// DataManager::OnShowRewardedAdsComplete.
class IRewardedVideo {
public:
    virtual ~IRewardedVideo() = default;
    virtual bool CanShowRewardedAd() = 0;
    virtual void ShowRewardedAds() = 0;
    // Whether a video is on screen; a service that cannot tell says no.
    virtual bool IsShowingRewardedAd() const { return false; }
};
