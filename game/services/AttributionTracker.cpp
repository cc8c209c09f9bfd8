/*
 * Opens a local event sink when the component is created with a key, records the start in it, and
 * from then on routes named events to it. Callers use the static SendEvent, which finds the sink
 * through started_, so they need no tracker at hand. Without a key no sink is opened and started_
 * is left as it was.
 */
#include "game/services/AttributionTracker.h"

#include "game/data/DataManager.h"
#include "game/services/ServicesConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace {

// What the service reports for a local install: no campaign, and whether
// this launch is the first one on the device.
std::string OrganicInstall(bool firstLaunch) {
    return nlohmann::json{{"install", "organic"}, {"is_first_launch", firstLaunch}}.dump();
}

}  // namespace

AttributionTracker::AttributionTracker() : devKey(ServicesConfig::Current().attributionDevKey) {}

void AttributionTracker::Created() {
    rt::GameObject::DontDestroyOnLoad(&gameObject());
    if (devKey.empty()) {
        rt::Log::Error("Attribution: no developer key, the service is not started");
        return;
    }
    // Initialised with the key, no app id and this component as the
    // conversion-data listener, then started.
    sink_.emplace("attribution", DataManager::SaveFolder());
    // Asked before the start event below is recorded; afterwards HasSent would find that event and
    // no launch would count as the first.
    const bool firstLaunch = !sink_->HasSent("sdk", "start");
    sink_->Send("sdk", "start", std::nullopt, {{"appId", ""}});
    started_ = this;
    // The lambda captures nothing and goes through started_, so it holds no pointer to this
    // component.
    eligibleListener_ = DataManager::OnRewardedAdEligible.AddListener([] { SendEvent("af_rewarded_ad_eligible"); });
    OnConversionDataSuccess(OrganicInstall(firstLaunch));
}

void AttributionTracker::Destroyed() {
    // Another tracker may have taken started_ over since; only the current holder clears it.
    if (started_.get() == this) started_.reset();
    DataManager::OnRewardedAdEligible.RemoveListener(eligibleListener_);
}

void AttributionTracker::SendEvent(const std::string& eventName) {
    if (AttributionTracker* tracker = started_.get(); tracker && tracker->sink_) tracker->sink_->Send("event", eventName);
}

void AttributionTracker::OnConversionDataSuccess(const std::string& conversionData) {
    rt::Log::Info("Attribution: OnConversionDataSuccess {}", conversionData);
}

void AttributionTracker::OnConversionDataFail(const std::string& error) {
    rt::Log::Info("Attribution: OnConversionDataFail {}", error);
}

void AttributionTracker::OnAppOpenAttribution(const std::string& attributionData) {
    rt::Log::Info("Attribution: OnAppOpenAttribution {}", attributionData);
}

void AttributionTracker::OnAppOpenAttributionFailure(const std::string& error) {
    rt::Log::Info("Attribution: OnAppOpenAttributionFailure {}", error);
}
