#pragma once

#include "../game/data/DataTestSupport.h"

#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

// What a run printed against what its save folder holds.

// The gold the summary line says the run earned.
inline std::int64_t SummaryGold(const std::vector<std::string>& lines) {
    static const std::regex summary(R"(^summary .* gold=([+-]\d+) )");
    std::smatch m;
    for (const std::string& line : lines)
        if (std::regex_search(line, m, summary)) return std::stoll(m[1]);
    ADD_FAILURE() << "no summary line";
    return -1;
}

// The store holds all the run printed: its gold, and one level id per win.
inline void ExpectProgressWhole(const std::filesystem::path& saveDir, const std::vector<std::string>& lines, int levelsWon) {
    rt::SaveStore store = *rt::SaveStore::Open(saveDir);
    const auto wallet = store.Read("DataCurrency");
    const auto level = store.Read("DataLevel");
    ASSERT_TRUE(wallet && level);
    EXPECT_EQ((*wallet)["dataList"][1].get<std::int64_t>(), SummaryGold(lines));
    EXPECT_EQ((*level)["currentLevelId"].get<int>(), 1 + levelsWon);
}

