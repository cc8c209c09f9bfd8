/*
 * Turns game events into records for one sink, adopts a remote configuration value and measures
 * the first session. Created opens the sink, starts the remote fetch and loads the value saved
 * earlier; the Log methods then all end in Send. I_RemoteConfigCall later waits for the fetch,
 * saves a changed value and sets levelSet from it. Pause and resume both lead to
 * TrackFirstSession, which shares the first-play date with the data manager.
 */
#include "game/services/AnalyticsReporter.h"

#include "game/data/DataManager.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/services/AnalyticsEvent.h"
#include "game/services/ServicesConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routines.h"

#include <fmt/format.h>

namespace {

// The save key of the first-play date, which the data manager reads at start.
constexpr const char* kFirstTimeKey = "FIRST_TIME_ON_THE_GAME";
// Dates up to this year are the zero date of a first-play time never stored.
constexpr int kLastUnsetYear = 2020;

}  // namespace

void AnalyticsReporter::Created() {
    SceneSingleton<AnalyticsReporter>::Created();
    rt::GameObject::DontDestroyOnLoad(&gameObject());
    // Desktop, like every platform but the iPhone, asks nobody before tracking.
    InitializeSdk();
    // Reads through DataManager::Instance(), so the data manager has to exist before this
    // component is created.
    LoadData();
    // Provisional: I_RemoteConfigCall decides between 1 and 2 once its wait is over.
    levelSet = 2;
    // The listener captures this, so its handle is kept for Destroyed to remove it.
    adRequestListener_ = DataManager::OnRewardedAdRequested.AddListener([this](const std::string& placement, bool shown) {
        LogAdsEvent(shown ? rt::AdAction::Show : rt::AdAction::FailedShow, rt::AdEventType::RewardedVideo, placement);
    });
}

void AnalyticsReporter::Destroyed() { DataManager::OnRewardedAdRequested.RemoveListener(adRequestListener_); }

void AnalyticsReporter::InitializeSdk() {
    // The sink doubles as the initialised flag: a second call neither reopens it nor fetches
    // again.
    if (sink_) return;
    sink_.emplace("analytics", DataManager::SaveFolder());
    remoteConfig_.emplace(ServicesConfig::Current().remoteConfig);
    remoteConfig_->Fetch();
}

// Whole levels carry no decimal part: 7.0f becomes "7", while 2.5f becomes "2.5".
std::string AnalyticsReporter::LevelText(float level) { return fmt::format("{}", level); }

void AnalyticsReporter::Send(std::string_view kind, const std::string& name, std::optional<double> value,
                             const nlohmann::json& parameters) {
    FrameworkUtility::Guarded([&] {
        // Before InitializeSdk has run there is no sink, and the event is dropped.
        if (sink_) sink_->Send(kind, name, value, parameters);
    });
}

void AnalyticsReporter::CustomNewEvent(const std::string& eventName, float value) { Send("design", eventName, value); }

void AnalyticsReporter::LogLevelPlayEvent(float value) {
    Send("progression", "start", std::nullopt, {{"level", LevelText(value)}});
}

void AnalyticsReporter::LogEndgameEvent(float level, bool isWin) {
    Send("progression", isWin ? "complete" : "fail", std::nullopt, {{"level", LevelText(level)}});
}

// An unset date counts as the first day. Otherwise calendar dates are compared, not elapsed hours:
// a start at 23:50 is no longer the first day at 00:10.
bool AnalyticsReporter::IsFirstDay(rt::DateTime startTimePlay) {
    return startTimePlay.Year() <= kLastUnsetYear || startTimePlay.Date() == DataManager::Now().Date();
}

void AnalyticsReporter::LogPassedLevelOnFirstDayEvent(rt::DateTime startTimePlay, float level) {
    if (IsFirstDay(startTimePlay)) CustomNewEvent(AnalyticsEvent::PASSED_LEVEL_ON_FIRST_DAY, level);
}

void AnalyticsReporter::LogTimeToPassLevelOnFirstDayEvent(rt::DateTime startTimePlay, float level, int seconds) {
    if (!IsFirstDay(startTimePlay)) return;
    // The template is a string object rather than a compile-time literal, hence fmt::runtime.
    // Level 7 gives "TIME_TO_PASS_LEVEL_7", with the seconds as the value.
    CustomNewEvent(fmt::format(fmt::runtime(AnalyticsEvent::TIME_TO_PASS_LEVEL), LevelText(level)),
                   static_cast<float>(seconds));
}

void AnalyticsReporter::LogTimePlayPerLevel(float level, int seconds) {
    CustomNewEvent(fmt::format("{0}:{1}", "TimePlayPerLevel", LevelText(level)), static_cast<float>(seconds));
}

// The number is sent unconverted, and TrackFirstSession passes whole seconds: a session of 95
// seconds is reported as 95.
void AnalyticsReporter::LogTotalMinutesInFirstSectionEvent(int minutes) {
    CustomNewEvent(AnalyticsEvent::TOTAL_SECONDS_IN_FIRST_SECTION, static_cast<float>(minutes));
}

void AnalyticsReporter::LogAdsEvent(rt::AdAction action, rt::AdEventType type, const std::string& adKey) {
    Send("ad", std::string(rt::ToString(action)), std::nullopt,
         {{"adType", rt::ToString(type)}, {"placement", adKey}});
}

bool AnalyticsReporter::RemoteConfigReady() const { return remoteConfig_ && remoteConfig_->IsReady(); }

// Returns an empty string both when the configuration is not ready and when the key has no value,
// so a caller that must tell these apart checks RemoteConfigReady first.
std::string AnalyticsReporter::GetRemoteConfigValue(const std::string& key) {
    std::string value;
    FrameworkUtility::Guarded([&] {
        if (RemoteConfigReady()) value = remoteConfig_->GetValue(key, "");
    });
    return value;
}

rt::Routine AnalyticsReporter::I_RemoteConfigCall() {
    // waitTimes is the budget of one-second waits: at 3, the loop gives up after three of them. It
    // ends at zero either way, so a later run checks once without waiting.
    while (!RemoteConfigReady() && waitTimes > 0) {
        co_await rt::WaitSeconds{1.0f};
        waitTimes -= 1;
    }
    waitTimes = 0;
    FrameworkUtility::Guarded(
        [&] {
            // A configuration that never came has no value to adopt: the stored
            // one stays, rather than being blanked by the empty answer.
            if (RemoteConfigReady()) {
                const std::string value = GetRemoteConfigValue(REMOTE_COINFIG_KEY);
                if (value != remoteConfigValue) {
                    remoteConfigValue = value;
                    SaveData();
                }
            }
            // Runs even when the fetch never finished, so a value saved in an earlier session
            // still selects 2; only an empty one selects 1.
            levelSet = remoteConfigValue.empty() ? 1 : 2;
        },
        [](const std::exception& failure) { rt::Log::Error("{}: ", failure.what()); });
}

void AnalyticsReporter::LoadData() {
    remoteConfigValue = DataManager::Instance()->LoadData<std::string>(DATA_KEY).value_or("");
}

void AnalyticsReporter::SaveData() { DataManager::Instance()->SaveData(DATA_KEY, remoteConfigValue); }

void AnalyticsReporter::AppPaused() { TrackFirstSession(true); }

void AnalyticsReporter::AppResumed() { TrackFirstSession(false); }

void AnalyticsReporter::TrackFirstSession(bool paused) {
    // Searches the scenes instead of calling Instance(), which could create a temporary manager.
    DataManager* manager = rt::Runtime::Get().scenes().FindComponent<DataManager>();
    if (!manager) return;
    FrameworkUtility::Guarded([&] {
        // A stored date means the first session was already measured, so both pause and resume
        // stop here.
        if (manager->GetFirstStartTime().Year() > kLastUnsetYear) {
            rt::Log::Error("Next turn play!");
            return;
        }
        // A resume records nothing; the first pause closes the measurement.
        if (!paused) return;
        const rt::DateTime now = DataManager::Now();
        // Set in memory as well as in the save, so the running manager holds the new date without
        // reloading.
        manager->firstTimeOnTheGame = now;
        manager->SaveData(kFirstTimeKey, now);
        const auto seconds = rt::DateTime::SecondsBetween(now, manager->timeStart);
        LogTotalMinutesInFirstSectionEvent(static_cast<int>(seconds));
    });
}
