#pragma once

#include <string>

// The names of the design events the analytics service receives.
struct AnalyticsEvent {
    static inline const std::string STAGE_COMPLETED = "STAGE_COMPLETED";
    static inline const std::string STAGE_FAILED = "STAGE_FAILED";
    static inline const std::string PASSED_LEVEL_ON_FIRST_DAY = "PASSED_LEVEL_ON_FIRST_DAY";
    static inline const std::string TOTAL_SECONDS_IN_FIRST_SECTION = "TOTAL_SECONDS_IN_FIRST_SECTION";
    static inline const std::string LEVEL_PLAY = "LEVEL_PLAY";
    // {0}: the level.
    static inline const std::string TIME_TO_PASS_LEVEL = "TIME_TO_PASS_LEVEL_{0}";
};
