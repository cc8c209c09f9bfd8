#pragma once

#include "engine/platform/RemoteConfig.h"
#include "engine/platform/RewardedVideoService.h"

#include <filesystem>
#include <string>

// The settings of the ad, analytics and attribution services: the accounts
// they report to and how the local stand-ins behave. They ship in
// content/config/services.json; each key and id may be replaced through the
// environment (a build for a store sets its own), never in code.
struct ServicesConfig {
    // Environment variables that override the file.
    static constexpr const char* kAdSdkKeyVariable = "CROWDRUN_AD_SDK_KEY";
    static constexpr const char* kAdUnitIdVariable = "CROWDRUN_AD_UNIT_ID";
    static constexpr const char* kAttributionDevKeyVariable = "CROWDRUN_ATTRIBUTION_DEV_KEY";
    static constexpr const char* kSecondAdsAndroidKeyVariable = "CROWDRUN_SECOND_ADS_ANDROID_APP_KEY";
    static constexpr const char* kSecondAdsIosKeyVariable = "CROWDRUN_SECOND_ADS_IOS_APP_KEY";

    std::string adSdkKey;           // 86 letters, digits, '-' and '_'
    std::string rewardedAdUnitId;   // 16 hexadecimal digits
    std::string attributionDevKey;  // 22 letters and digits
    std::string secondAdsAndroidAppKey;  // 8 hexadecimal digits each
    std::string secondAdsIosAppKey;
    rt::RewardedVideoSettings rewardedVideo;
    rt::RemoteConfigSettings remoteConfig;

    // Reads the file, then the environment. A missing or unreadable file, a
    // missing field or one of the wrong kind costs a log line naming file and
    // field and leaves that setting at its default (empty keys: the services
    // then refuse to start, the game still runs). A key of the wrong form is
    // kept, with a warning.
    static ServicesConfig Load(const std::filesystem::path& file);

    // The settings of this run: loaded once from services.json in
    // DataManager::ConfigFolder(), unless set.
    static const ServicesConfig& Current();
    static void SetCurrent(ServicesConfig config);
    // Back to the file on the next Current().
    static void ResetCurrent();
};
