#pragma once

#include <cstdint>

// The kinds of rewarded-video request. The data manager remembers the kind of
// the last request and pays the reward of that kind when the video reports it.
enum class AdType : std::int32_t {
    None = 0,
    DAILYREWARD_X3 = 1,
    SHOP_DAILY_BONUS = 2,
    PURCHASE_SKIN = 3,
    PURCHASE_SKY = 4,
    LEVEL_REWARD_X2 = 5,
    PUZZLE_SKIP_1 = 6,
    PUZZLE_SKIP_2 = 7,
    PUZZLE_SKIP_3 = 8,
    X5_REWARD = 9,
    LEVEL_CONTINUE = 10,
    MORE_KEY = 11,
    ADD_SKIN_PRICE = 12,
    SKIN_KEY = 13,
};
