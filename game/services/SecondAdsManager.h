#pragma once

#include "game/foundation/SceneSingleton.h"

#include <string>

// Holds the accounts of a second ad service, one app key per platform
// (settings), and its ad state. The game never starts that service: every
// video comes through AdsManager, so the flags stay down.
class SecondAdsManager : public SceneSingleton<SecondAdsManager> {
public:
    SecondAdsManager();

    std::string androidAppKey;
    std::string iosAppKey;
    bool isInitialized = false;
    bool isRewardedVideoAvailable = false;
    bool isInterstitialReady = false;
};
