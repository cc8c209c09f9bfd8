#pragma once

#include <cstdint>

// The shop's tabs. Null (0) only appears in records from before the tabs
// existed; the upper-case spelling is taken by the C macro.
enum class ShopCategoryType : std::int32_t { Null = 0, HAT = 1, SET = 2, CHEST = 3 };
