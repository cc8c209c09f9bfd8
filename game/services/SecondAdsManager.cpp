/*
 * Copies both app keys from the current service settings once, at construction.
 */
#include "game/services/SecondAdsManager.h"

#include "game/services/ServicesConfig.h"

SecondAdsManager::SecondAdsManager()
    : androidAppKey(ServicesConfig::Current().secondAdsAndroidAppKey),
      iosAppKey(ServicesConfig::Current().secondAdsIosAppKey) {}
