/*
 * Plays the part of a rewarded-video SDK with countdowns in real time. Calls such as Show and
 * Close change the state at once but only put their events in queued_; Frame advances the loads
 * and the video, then hands the gathered events to the listeners through Deliver. What a listener
 * causes by calling back in is delivered in the next frame. A caller initialises, waits for that
 * event, loads a unit, and shows it once it is ready.
 */
#include "engine/platform/RewardedVideoService.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace rt {

namespace {

// Error codes of the local service, in the spirit of an SDK's own.
constexpr int kNotInitialized = -1;
constexpr int kNoFill = 204;
constexpr int kNotReady = -2;
constexpr int kAlreadyShowing = -3;

template <class Units>
auto* FindIn(Units& units, std::string_view adUnitId) {
    const auto found = std::find_if(units.begin(), units.end(),
                                    [adUnitId](const auto& unit) { return unit.adUnitId == adUnitId; });
    return found == units.end() ? nullptr : &*found;
}

}  // namespace

void RewardedVideoService::Initialize(std::string_view sdkKey) {
    if (initialized_ || initializing_) return;
    if (sdkKey.empty()) {
        Log::Error("Rewarded video: no SDK key, the service is not initialised");
        return;
    }
    initializing_ = true;
    // The service counts as initialised only when this event is delivered, so a Load made before
    // that frame fails as not initialised.
    Queue(EventKind::Initialized, {});
}

void RewardedVideoService::Load(const std::string& adUnitId) {
    ++loadRequests_;
    if (!initialized_) {
        Queue(EventKind::LoadFailed, adUnitId, {kNotInitialized, "the service is not initialised"});
        return;
    }
    Unit& unit = UnitOf(adUnitId);
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    unit.secondsLeft = settings_.loadSeconds;
}

bool RewardedVideoService::IsReady(std::string_view adUnitId) const {
    const Unit* unit = FindUnit(adUnitId);
    return unit && unit->ready;
}

void RewardedVideoService::Show(const std::string& adUnitId) {
    if (showing_) {
        Queue(EventKind::DisplayFailed, adUnitId, {kAlreadyShowing, "another video is showing"});
        return;
    }
    Unit* unit = FindUnit(adUnitId);
    if (!unit || !unit->ready) {
        Queue(EventKind::DisplayFailed, adUnitId, {kNotReady, "no video is ready"});
        return;
    }
    unit->ready = false;  // a video plays once
    showing_ = true;
    video_.adUnitId = adUnitId;
    video_.secondsLeft = settings_.videoSeconds;
    Queue(EventKind::Displayed, adUnitId);
}

void RewardedVideoService::Click() {
    if (showing_) Queue(EventKind::Clicked, video_.adUnitId);
}

void RewardedVideoService::Close() {
    // A video that ran to its end has already queued Hidden, so a late Close must not queue
    // another.
    if (!showing_) return;
    showing_ = false;
    Queue(EventKind::Hidden, video_.adUnitId);
}

void RewardedVideoService::Frame() {
    // Real time: the SDK's network and its video do not slow down with the game.
    const float seconds = Time::unscaledDeltaTime();
    AdvanceLoads(seconds);
    AdvanceVideo(seconds);

    // After the swap queued_ is the list emptied last frame. Listeners add to that one, so the
    // vector being looped over is not reallocated under the loop.
    std::swap(queued_, delivering_);
    for (const Event& event : delivering_) Deliver(event);
    delivering_.clear();
}

// With loadSeconds 1 and frames of 0.25 s the countdown runs 0.75, 0.5, 0.25, 0, so the fourth
// frame ends the load and also delivers its event. Only Queue is called here, no listener, so
// units_ cannot grow during the loop.
void RewardedVideoService::AdvanceLoads(float seconds) {
    for (Unit& unit : units_) {
        if (!unit.loading) continue;
        unit.secondsLeft -= seconds;
        if (unit.secondsLeft > 0.0f) continue;
        unit.loading = false;
        if (DrawFailure()) {
            Queue(EventKind::LoadFailed, unit.adUnitId, {kNoFill, "no fill"});
        } else {
            unit.ready = true;
            Queue(EventKind::Loaded, unit.adUnitId);
        }
    }
}

void RewardedVideoService::AdvanceVideo(float seconds) {
    if (!showing_) return;
    video_.secondsLeft -= seconds;
    if (video_.secondsLeft > 0.0f) return;
    showing_ = false;
    // Reward is queued before Hidden, so the listener for the reward is called first. By then
    // showing_ is already false, and either listener may show another ready video.
    Queue(EventKind::Reward, video_.adUnitId);
    Queue(EventKind::Hidden, video_.adUnitId);
}

bool RewardedVideoService::DrawFailure() const {
    // Only a real chance costs a draw, so a service that never (or always)
    // fails leaves the game's random sequence alone.
    if (settings_.failureRate <= 0.0f) return false;
    if (settings_.failureRate >= 1.0f) return true;
    // At a rate of 0.25 a draw of 0.2 fails the load and a draw of 0.25 does not.
    return Random::Value() < settings_.failureRate;
}

// The reference points into units_ and holds only until another new unit is added; Load has
// finished with it before that can happen.
RewardedVideoService::Unit& RewardedVideoService::UnitOf(const std::string& adUnitId) {
    if (Unit* unit = FindUnit(adUnitId)) return *unit;
    units_.push_back({adUnitId});
    return units_.back();
}

RewardedVideoService::Unit* RewardedVideoService::FindUnit(std::string_view adUnitId) {
    return FindIn(units_, adUnitId);
}

const RewardedVideoService::Unit* RewardedVideoService::FindUnit(std::string_view adUnitId) const {
    return FindIn(units_, adUnitId);
}

void RewardedVideoService::Queue(EventKind kind, const std::string& adUnitId, AdError error) {
    queued_.push_back({kind, adUnitId, std::move(error)});
}

void RewardedVideoService::Deliver(const Event& event) {
    const AdInfo info{event.adUnitId};
    const Listeners& on = listeners_;
    switch (event.kind) {
        case EventKind::Initialized:
            // Both flags change before the listener is called, so it can already call Load from
            // inside the callback.
            initializing_ = false;
            initialized_ = true;
            if (on.initialized) on.initialized();
            break;
        case EventKind::Loaded:
            if (on.loaded) on.loaded(event.adUnitId, info);
            break;
        case EventKind::LoadFailed:
            if (on.loadFailed) on.loadFailed(event.adUnitId, event.error);
            break;
        case EventKind::DisplayFailed:
            if (on.displayFailed) on.displayFailed(event.adUnitId, event.error, info);
            break;
        case EventKind::Displayed:
            if (on.displayed) on.displayed(event.adUnitId, info);
            break;
        case EventKind::Clicked:
            if (on.clicked) on.clicked(event.adUnitId, info);
            break;
        case EventKind::Hidden:
            if (on.hidden) on.hidden(event.adUnitId, info);
            break;
        case EventKind::Reward:
            if (on.rewardReceived) on.rewardReceived(event.adUnitId, AdReward{"reward", 1}, info);
            break;
    }
}

}  // namespace rt
