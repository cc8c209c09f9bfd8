#pragma once

#include <string>

// The placement names of rewarded-video requests, as analytics reports them.
// Each holds its own name. Whatever the placement, every video comes from the
// one rewarded ad unit (AdsManager::RW_AD_KEY).
struct ADKeys {
    static inline const std::string VIDEO_KEY_X2_X3 = "VIDEO_KEY_X2_X3";
    static inline const std::string X5_REWARD = "X5_REWARD";
    static inline const std::string ADD_SKIN_PRICE = "ADD_SKIN_PRICE";
    static inline const std::string LEVEL_CONTINUE = "LEVEL_CONTINUE";
    static inline const std::string VIDEO_KEY = "VIDEO_KEY";
    static inline const std::string MORE_KEY = "MORE_KEY";
    static inline const std::string SKIN_KEY = "SKIN_KEY";
};
