#pragma once

#include "game/foundation/SceneSingleton.h"

#include "engine/platform/AdEvent.h"
#include "engine/platform/EventSink.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/routine/Routine.h"
#include "engine/save/DateTime.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The one place that names and values every analytics event: the level's
// progression (start, complete, fail), the design events of the first day
// and of every won level, the ad events of rewarded videos, and the length
// of the very first session. It also reads the remote configuration value
// "game_mode", which decides the rate popup's level list (levelSet).
//
// The analytics service here is local: every event is appended to the events
// table of the save file (sink "analytics"). Each call to it is guarded: a
// failure is logged and the game goes on.
class AnalyticsReporter : public SceneSingleton<AnalyticsReporter> {
public:
    static inline const std::string DATA_KEY = "Data_Remote";
    static inline const std::string REMOTE_COINFIG_KEY = "game_mode";

    std::string remoteConfigValue;
    int levelSet = 2;
    int waitTimes = 3;

    // A design event with a value.
    void CustomNewEvent(const std::string& eventName, float value);
    void LogLevelPlayEvent(float value);
    void LogEndgameEvent(float level, bool isWin);
    // Sent only on the first day of play (startTimePlay is today, or not set yet).
    void LogPassedLevelOnFirstDayEvent(rt::DateTime startTimePlay, float level);
    void LogTimeToPassLevelOnFirstDayEvent(rt::DateTime startTimePlay, float level, int seconds);
    void LogTimePlayPerLevel(float level, int seconds);
    // `minutes` carries seconds: the event is TOTAL_SECONDS_IN_FIRST_SECTION.
    void LogTotalMinutesInFirstSectionEvent(int minutes);
    void LogAdsEvent(rt::AdAction action, rt::AdEventType type, const std::string& adKey);

    // The configuration's text under key once it has arrived, else empty.
    std::string GetRemoteConfigValue(const std::string& key);
    // Waits up to waitTimes seconds for the configuration, then adopts its
    // "game_mode" and sets levelSet. Start it with rt::StartRoutine(this, ...);
    // the game's start-up does not.
    rt::Routine I_RemoteConfigCall();
    void LoadData();
    void SaveData();

    // Answers of the phone's tracking-authorization prompt (where it has one):
    // whatever the answer, the analytics service starts.
    void OnTrackingNotDetermined() { InitializeSdk(); }
    void OnTrackingRestricted() { InitializeSdk(); }
    void OnTrackingDenied() { InitializeSdk(); }
    void OnTrackingAuthorized() { InitializeSdk(); }

    // The level as the events name it: 12, or 12.3 for a variant.
    static std::string LevelText(float level);

protected:
    void Created() override;
    void Destroyed() override;
    void AppPaused() override;
    void AppResumed() override;

private:
    void InitializeSdk();
    // The first session's length, sent at its first pause.
    void TrackFirstSession(bool paused);
    static bool IsFirstDay(rt::DateTime startTimePlay);
    bool RemoteConfigReady() const;
    // One event to the analytics service, guarded: a failure is logged.
    void Send(std::string_view kind, const std::string& name, std::optional<double> value,
              const nlohmann::json& parameters = nlohmann::json::object());

    std::optional<rt::EventSink> sink_;
    std::optional<rt::RemoteConfig> remoteConfig_;
    std::size_t adRequestListener_ = 0;
};
