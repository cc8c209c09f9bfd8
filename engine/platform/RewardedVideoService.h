#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// How the local rewarded-video service behaves: how long a load takes, the
// share of loads that fail (0 none, 1 all) and how long one video plays.
struct RewardedVideoSettings {
    float loadSeconds = 1.0f;
    float failureRate = 0.0f;
    float videoSeconds = 5.0f;
};

// What an ad event carries about the ad.
struct AdInfo {
    std::string adUnitId;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The phone's rewarded-video SDK, played locally. It initialises with an
// account key, loads videos per ad unit (taking loadSeconds, failing at
// failureRate, the draw through rt::Random), tells whether a unit has one
// ready, and plays a shown video for videoSeconds of real time: a video plays
// on whatever the game's time scale is, as a real one would. A video that
// plays to its end pays its reward and closes; one closed early pays nothing.
// Headless, nobody closes it, so every shown video pays.
//
// Every event reaches its listener from this component's frame hook, never
// from inside the call that caused it and never from another thread: the
// reward path touches screens and saved data, and a listener may call back
// into the service.
class RewardedVideoService final : public Component {
public:
    struct Listeners {
        std::function<void()> initialized;
        std::function<void(const std::string& adUnitId, const AdInfo&)> loaded;
        std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
        std::function<void(const std::string& adUnitId, const AdError&, const AdInfo&)> displayFailed;
        std::function<void(const std::string& adUnitId, const AdInfo&)> displayed;
        std::function<void(const std::string& adUnitId, const AdInfo&)> clicked;
        std::function<void(const std::string& adUnitId, const AdInfo&)> hidden;
        std::function<void(const std::string& adUnitId, const AdReward&, const AdInfo&)> rewardReceived;
    };

    explicit RewardedVideoService(RewardedVideoSettings settings = {}) : settings_(settings) {}

    const RewardedVideoSettings& settings() const { return settings_; }
    void SetSettings(const RewardedVideoSettings& settings) { settings_ = settings; }
    Listeners& listeners() { return listeners_; }

    // An empty key is refused with an error line: the service then never initialises.
    void Initialize(std::string_view sdkKey);
    bool initialized() const { return initialized_; }

    // Starts loading a video for the unit unless one is loading or ready.
    void Load(const std::string& adUnitId);
    bool IsReady(std::string_view adUnitId) const;
    // Plays the unit's ready video; without one (or while another plays) the
    // display fails.
    void Show(const std::string& adUnitId);

    // The video on screen, if any.
    bool showing() const { return showing_; }
    const std::string& showingAdUnitId() const { return video_.adUnitId; }
    float videoSecondsLeft() const { return showing_ ? video_.secondsLeft : 0.0f; }
    // The player tapped the video / closed it.
    void Click();
    void Close();

    // Load requests received so far, whatever became of them.
    int loadRequests() const { return loadRequests_; }

protected:
    void Frame() override;

private:
    enum class EventKind { Initialized, Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, Hidden, Reward };
    struct Event {
        EventKind kind;
        std::string adUnitId;
        AdError error;
    };
    struct Unit {
        std::string adUnitId;
        bool loading = false;
        bool ready = false;
        float secondsLeft = 0.0f;
    };
    struct Video {
        std::string adUnitId;
        float secondsLeft = 0.0f;
    };

    Unit& UnitOf(const std::string& adUnitId);
    Unit* FindUnit(std::string_view adUnitId);
    const Unit* FindUnit(std::string_view adUnitId) const;
    bool DrawFailure() const;
    void AdvanceLoads(float seconds);
    void AdvanceVideo(float seconds);
    void Queue(EventKind kind, const std::string& adUnitId, AdError error = {});
    void Deliver(const Event& event);

    RewardedVideoSettings settings_;
    Listeners listeners_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::vector<Unit> units_;
    bool showing_ = false;
    Video video_;
    int loadRequests_ = 0;
    // Two lists that swap, so delivering allocates nothing once warm and a
    // listener may queue more while the others are delivered.
    std::vector<Event> queued_;
    std::vector<Event> delivering_;
};

}  // namespace rt
