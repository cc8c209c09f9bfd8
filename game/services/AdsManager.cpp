/*
 * Connects the rewarded-video service to the data manager. Created registers this object as the
 * video provider and starts the service, whose initialized event hooks up the other listeners and
 * requests the first load. From then on events drive the cycle: a failed load schedules a delayed
 * retry, a closed or undisplayable video requests the next one, and a reward is passed on to the
 * data manager.
 */
#include "game/services/AdsManager.h"

#include "game/data/DataManager.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/AttributionTracker.h"
#include "game/services/RewardedVideoOverlay.h"
#include "game/services/ServicesConfig.h"

#include "engine/platform/AdEvent.h"
#include "engine/platform/RewardedVideoService.h"
#include "engine/routine/Routines.h"

#include <algorithm>
#include <cmath>

namespace {

// The longest wait between two load attempts is 2^6 = 64 seconds.
constexpr int kMaxRetryExponent = 6;

}  // namespace

AdsManager::AdsManager()
    : SdkKey(ServicesConfig::Current().adSdkKey), RW_AD_KEY(ServicesConfig::Current().rewardedAdUnitId) {}

void AdsManager::Created() {
    SceneSingleton<AdsManager>::Created();
    rt::GameObject::DontDestroyOnLoad(&gameObject());
    DataManager::SetRewardedVideo(this);

    service_ = gameObject().AddComponent<rt::RewardedVideoService>(ServicesConfig::Current().rewardedVideo);
    gameObject().AddComponent<RewardedVideoOverlay>(*service_);
    // Set before Initialize, so the event is not missed even if the service raises it during that
    // call.
    service_->listeners().initialized = [this] { OnSdkInitializedEvent(); };
    service_->Initialize(SdkKey);
}

rt::RewardedVideoService* AdsManager::rewardedVideoService() const { return service_.get(); }

// Takes back the pointer that Created handed over, so the data manager is not left pointing at a
// destroyed object.
void AdsManager::Destroyed() { DataManager::SetRewardedVideo(nullptr); }

void AdsManager::OnSdkInitializedEvent() { InitializeRewardedAds(); }

// Hooks up the listeners first and loads last, so that the outcome of the first load already has a
// handler.
void AdsManager::InitializeRewardedAds() {
    rt::RewardedVideoService::Listeners& on = service_->listeners();
    on.loaded = [this](const std::string& adKey, const rt::AdInfo& info) { OnRewardedAdLoadedEventHandle(adKey, info); };
    on.loadFailed = [this](const std::string& adKey, const rt::AdError& error) {
        OnRewardedAdFailedEventHandle(adKey, error);
    };
    on.displayFailed = [this](const std::string& adKey, const rt::AdError& error, const rt::AdInfo& info) {
        OnRewardedAdFailedToDisplayEventHandle(adKey, error, info);
    };
    on.displayed = [this](const std::string& adKey, const rt::AdInfo& info) {
        OnRewardedAdDisplayedEventHandle(adKey, info);
    };
    on.clicked = [this](const std::string& adKey, const rt::AdInfo& info) { OnRewardedAdClickedEventHandle(adKey, info); };
    on.hidden = [this](const std::string& adKey, const rt::AdInfo& info) {
        OnRewardedAdDismissedEventHandle(adKey, info);
    };
    on.rewardReceived = [this](const std::string& adKey, const rt::AdReward& reward, const rt::AdInfo& info) {
        OnRewardedAdReceivedRewardEventHandle(adKey, reward, info);
    };
    LoadRewardedAd(RW_AD_KEY);
}

void AdsManager::LoadRewardedAd(const std::string& adKey) { service_->Load(adKey); }

// Answers false while service_ is still empty, that is, before Created has run.
bool AdsManager::CanShowRewardedAd() { return service_ && service_->IsReady(RW_AD_KEY); }

bool AdsManager::IsShowingRewardedAd() const { return service_ && service_->showing(); }

// Needs service_, so Created must have run. Both events record the call itself; the actual display
// is reported by OnRewardedAdDisplayedEventHandle.
void AdsManager::ShowRewardedAds() {
    service_->Show(RW_AD_KEY);
    AttributionTracker::SendEvent("show_rewarded");
    AttributionTracker::SendEvent("af_rewarded_api_called");
}

// Takes the id by value because the coroutine outlives the call: a reference could dangle by the
// time the wait ends.
rt::Routine AdsManager::ReLoadRewardAd(std::string adUnitId, float delay) {
    co_await rt::WaitSeconds{delay};
    LoadRewardedAd(adUnitId);
}

void AdsManager::OnRewardedAdLoadedEventHandle(const std::string&, const rt::AdInfo&) { rewardedRetryAttempt = 0; }

void AdsManager::OnRewardedAdFailedEventHandle(const std::string& adKey, const rt::AdError&) {
    // Counted before the delay is worked out, so the first failure waits 2^1 = 2 seconds and the
    // third 2^3 = 8. From the sixth on, min holds the exponent at 6 while the counter itself goes
    // on rising.
    rewardedRetryAttempt = rewardedRetryAttempt + 1;
    const float delay = std::exp2(static_cast<float>(std::min(kMaxRetryExponent, rewardedRetryAttempt)));
    rt::StartRoutine(this, ReLoadRewardAd(adKey, delay));
}

// Loads again at once and leaves the retry count alone, since that count is for failed loads.
void AdsManager::OnRewardedAdFailedToDisplayEventHandle(const std::string& adKey, const rt::AdError&,
                                                        const rt::AdInfo&) {
    LoadRewardedAd(adKey);
}

void AdsManager::OnRewardedAdDisplayedEventHandle(const std::string&, const rt::AdInfo&) {
    AttributionTracker::SendEvent("af_rewarded_ad_displayed");
}

void AdsManager::OnRewardedAdClickedEventHandle(const std::string&, const rt::AdInfo& adInfo) {
    AnalyticsReporter::Instance()->LogAdsEvent(rt::AdAction::Clicked, rt::AdEventType::RewardedVideo, adInfo.adUnitId);
}

// Only prepares the next video; the reward has an event of its own, so closing a video grants
// nothing here.
void AdsManager::OnRewardedAdDismissedEventHandle(const std::string& adKey, const rt::AdInfo&) {
    LoadRewardedAd(adKey);
}

void AdsManager::OnRewardedAdReceivedRewardEventHandle(const std::string&, const rt::AdReward&, const rt::AdInfo&) {
    DataManager::Instance()->OnShowRewardedAdsComplete();
}
