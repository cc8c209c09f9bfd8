/*
 * Drives the daily reward calendar with a clock the tests set, and checks which day may be claimed
 * at a given moment. StartAt sets the clock and begins a new run on the same save folder, so
 * progress passes from one run to the next through the stored record alone. ClaimCurrentAt then
 * claims within the current run. The cases cover the change of date, missed days, the end of the
 * calendar and a record shorter than the table.
 */
#include "game/data/DataReward.h"

#include "DataTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct DailyRewardTest : ::testing::Test {
    DataWorld world;

    // Looked up on each call, because a new start destroys the previous manager and a reference
    // kept from before it would dangle.
    DataReward& reward() { return world.Get<DataReward>(); }
    // Starts the game at `when`.
    DataReward& StartAt(const rt::DateTime& when) {
        DataWorld::now = when;
        world.Start();
        return reward();
    }
    // The days the popup would offer now, by id.
    std::vector<int> Claimable() {
        std::vector<int> ids;
        for (const DailyRewardData& day : reward().dailyRwDataList)
            if (day.CanClaimOn(DataWorld::now)) ids.push_back(day.ConfigData().id);
        return ids;
    }
    // Claim days count from 1 and the list from 0, so claim day 3 is index 2. The result is
    // dereferenced unchecked: a start must come first, and the claim day must be in the table.
    void ClaimCurrentAt(const rt::DateTime& when) {
        DataWorld::now = when;
        reward().ChangeDailyRewardSaveData(*reward().DailyRewardDataFindByIndex(reward().GetClaimDay() - 1));
    }
};

using Ids = std::vector<int>;

}  // namespace

TEST_F(DailyRewardTest, FirstStartOffersDayOne) {
    StartAt({2026, 3, 14, 9, 0, 0});
    EXPECT_EQ(reward().GetClaimDay(), 1);
    EXPECT_TRUE(reward().CanShowDailyReward());
    EXPECT_EQ(reward().dailyRwDataListCount, 7);
    EXPECT_EQ(Claimable(), Ids{1});
    // Seven days have the indexes 0 to 6, so 7 and -1 are the nearest misses on either side.
    EXPECT_EQ(reward().DailyRewardDataFindByIndex(7), nullptr);
    EXPECT_EQ(reward().DailyRewardDataFindByIndex(-1), nullptr);
    // The cards show the amount alone: no reward name, no reward picture.
    for (RewardType type : {RewardType::Gold, RewardType::Hat_3}) {
        EXPECT_EQ(reward().GetRewardName(type), "");
        EXPECT_EQ(reward().GetRewardIcon(type), "");
    }
}

TEST_F(DailyRewardTest, TheNextDayBeginsAtMidnightNotAfterTwentyFourHours) {
    StartAt({2026, 3, 14, 23, 0, 0});
    ClaimCurrentAt({2026, 3, 14, 23, 59, 0});
    EXPECT_EQ(Claimable(), Ids{});

    // Two minutes after the claim the date has changed, and that is enough to open day 2.
    StartAt({2026, 3, 15, 0, 1, 0});
    EXPECT_EQ(reward().GetClaimDay(), 2);
    EXPECT_EQ(Claimable(), Ids{2});
    EXPECT_EQ((*world.Stored("DataReward"))["ClaimDay"], 2);  // the new day is saved at once
}

TEST_F(DailyRewardTest, ASecondStartOnTheSameDayOffersNothing) {
    StartAt({2026, 3, 14, 8, 0, 0});
    ClaimCurrentAt({2026, 3, 14, 8, 5, 0});
    StartAt({2026, 3, 14, 22, 0, 0});
    EXPECT_EQ(reward().GetClaimDay(), 1);
    EXPECT_EQ(Claimable(), Ids{});
}

TEST_F(DailyRewardTest, SkippedDaysMoveTheCalendarOneStepOnly) {
    StartAt({2026, 3, 14, 8, 0, 0});
    ClaimCurrentAt({2026, 3, 14, 8, 0, 0});
    StartAt({2026, 3, 15, 8, 0, 0});
    ClaimCurrentAt({2026, 3, 15, 8, 0, 0});
    StartAt({2026, 3, 19, 8, 0, 0});  // three days missed
    EXPECT_EQ(reward().GetClaimDay(), 3);
    EXPECT_EQ(Claimable(), Ids{3});

    StartAt({2026, 3, 25, 8, 0, 0});  // an unclaimed day waits, however long
    EXPECT_EQ(reward().GetClaimDay(), 3);
    EXPECT_EQ(Claimable(), Ids{3});
}

TEST_F(DailyRewardTest, AfterTheLastDayTheCalendarIsNoLongerShown) {
    StartAt({2026, 3, 1, 8, 0, 0});
    for (int day = 1; day <= 7; ++day) {
        StartAt({2026, 3, day, 8, 0, 0});
        ASSERT_EQ(reward().GetClaimDay(), day);
        ASSERT_TRUE(reward().CanShowDailyReward());
        ClaimCurrentAt({2026, 3, day, 9, 0, 0});
    }
    StartAt({2026, 3, 8, 8, 0, 0});
    // The claim day stays at 7 instead of moving on to 8; the end of the calendar shows in isShow.
    EXPECT_EQ(reward().GetClaimDay(), 7);
    EXPECT_FALSE(reward().CanShowDailyReward());
    EXPECT_FALSE((*world.Stored("DataReward"))["isShow"]);
}

TEST_F(DailyRewardTest, ALongerTableAddsTheNewDaysToAnOldRecord) {
    // The record knows one day, claimed on the 13th. Starting on the 14th appends days 2 to 7 and
    // also moves the claim day from 1 to 2.
    world.Store("DataReward", {{"dataList", {{{"id", 1}, {"amount", 0}, {"canClaim", false}}}},
                               {"ClaimDay", 1},
                               {"LastClaimDate", "2026-03-13T10:00:00"},
                               {"isShow", true}});
    LogCapture log;
    StartAt({2026, 3, 14, 8, 0, 0});
    EXPECT_EQ(log.Count("DataReward has Update!!"), 1);
    ASSERT_EQ(reward().dailyRewardSaveData->dataList.size(), 7u);
    EXPECT_EQ(reward().dailyRewardSaveData->dataList[6].id, 7);
    EXPECT_EQ(reward().GetClaimDay(), 2);
    EXPECT_EQ(Claimable(), Ids{2});
}

TEST_F(DailyRewardTest, CheatMovesToTheNextDayAsIfClaimedYesterday) {
    StartAt({2026, 3, 14, 8, 0, 0});
    reward().CheatClaimDay();
    EXPECT_EQ(reward().GetClaimDay(), 2);
    EXPECT_EQ(Claimable(), Ids{2});
    // The last claim is put one day before the clock, from the 14th to the 13th at 08:00, so day 2
    // is open at once without a restart.
    EXPECT_EQ((*world.Stored("DataReward"))["LastClaimDate"], "2026-03-13T08:00:00");
}
