/*
 * Exercises the saved progress records (levels, player upgrades and keys, and the wallet) through
 * a manager that DataWorld builds on its save folder. Each test begins with one started run, and a
 * restart is played by calling world.Start() again, which builds a new manager from what was
 * stored. Checks compare the live objects with what a separately opened store reads, and so show
 * which changes are written at once and which stay in memory until a save.
 */
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataPlayer.h"

#include "DataTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct ProgressDataTest : ::testing::Test {
    DataWorld world;
    void SetUp() override { world.Start(); }
    // The accessors look the record up on every call, so they follow the new manager after a
    // restart. A reference kept from before world.Start() would belong to the previous run.
    DataLevel& level() { return world.Get<DataLevel>(); }
    DataPlayer& player() { return world.Get<DataPlayer>(); }
    DataCurrency& wallet() { return world.Get<DataCurrency>(); }
};

// Rows 1 and 2 differ in every answer the table test asks for, so reading the wrong one of the two
// shows up.
std::shared_ptr<LevelConfig> ThreeRowTable() {
    auto table = std::make_shared<LevelConfig>();
    table->dataArray = {{0, "Level_0", false, 0.0f, RewardType::Hat, false},
                        {1, "Level_1", true, 0.5f, RewardType::Gold, true},
                        {2, "Level_2", false, 0.25f, RewardType::Skin_2, false}};
    return table;
}

}  // namespace

// Level and upgrade numbers count from 1, while the key counters count from 0. The wallet list is
// indexed by the currency's number, which is why later tests read gold from entry 1.
TEST_F(ProgressDataTest, FreshRecordsStartAtTheBeginning) {
    EXPECT_EQ(level().CurrentLevelId(), 1);
    EXPECT_EQ(level().HighestLevelId(), 1);
    EXPECT_EQ(level().LastestClaimed(), 1);
    EXPECT_EQ(level().LatestKeyCollectted(), 0);
    EXPECT_EQ(player().SpeedLevel(), 1);
    EXPECT_EQ(player().StrengthLevel(), 1);
    EXPECT_EQ(player().HealthLevel(), 1);
    EXPECT_EQ(player().CoinLevel(), 1);
    EXPECT_EQ(player().KeyCollect(), 0);
    EXPECT_EQ(player().SkinId(), 1);
    EXPECT_FALSE(player().IsHardMode());
    EXPECT_EQ(wallet().DataSave().dataList, (std::vector<std::int32_t>{0, 0, 0, 0}));
}

TEST_F(ProgressDataTest, LevelTableAnswersForTheCurrentLevelAndDefaultsPastItsEnd) {
    level().levelConfig = ThreeRowTable();
    struct Case {
        int id;
        bool reward, ads;
        float percent;
        RewardType type;
    };
    // Ids 1 and 2 have rows. Id 3 is the first past the end, 40 is far past it and -1 lies below
    // the start; all three must give no reward, no ad, 0 percent and Hat instead of reading
    // outside the table.
    for (const Case& c : {Case{1, true, true, 0.5f, RewardType::Gold}, Case{2, false, false, 0.25f, RewardType::Skin_2},
                          Case{3, false, false, 0.0f, RewardType::Hat}, Case{40, false, false, 0.0f, RewardType::Hat},
                          Case{-1, false, false, 0.0f, RewardType::Hat}}) {
        level().SetCurrentLevelId(c.id);
        EXPECT_EQ(level().HasReward(), c.reward) << c.id;
        EXPECT_EQ(level().IsRewardAds(), c.ads) << c.id;
        EXPECT_EQ(level().GetRewardPercent(), c.percent) << c.id;
        EXPECT_EQ(level().GetReward(), c.type) << c.id;
    }
}

// The key is offered while the last level it was taken at is below the level asked about. Taken at
// 4, level 5 still offers one (4 < 5); taken at 5, it no longer does. The update takes its level
// from the current level id, so that id has to be set first.
TEST_F(ProgressDataTest, AKeyIsOfferedUntilOneIsTakenAtThatLevelOrLater) {
    EXPECT_TRUE(level().CanShowItemKey(5));
    level().SetCurrentLevelId(4);
    level().UpdateKeyCollectedAtLevel();
    EXPECT_TRUE(level().CanShowItemKey(5));
    level().SetCurrentLevelId(5);
    level().UpdateKeyCollectedAtLevel();
    EXPECT_FALSE(level().CanShowItemKey(5));
    level().SetCurrentLevelId(2);  // replaying an earlier level never lowers it
    level().UpdateKeyCollectedAtLevel();
    EXPECT_EQ(level().LatestKeyCollectted(), 5);
    // Dereferencing the result relies on start-up having already put a record in the store.
    EXPECT_EQ((*world.Stored("DataLevel"))["latestKeyCollectted"], 0);  // waits for the next save
}

// Setting the same castle twice replaces its entry, so 12 then 7 leaves one entry holding 7. A
// castle without an entry is answered from the table, as the 48 shows.
TEST_F(ProgressDataTest, CastleEnemiesAreKeptPerCastleAndReadFromTheTable) {
    level().SetEnemyLeft(3, 12);
    level().SetEnemyLeft(3, 7);
    EXPECT_EQ(level().levelSave->dataList.size(), 1u);
    EXPECT_EQ(level().GetEnemyLeft(3, "1"), 7);

    // The boss counter names the castle; its total comes from the table's row "20".
    EXPECT_EQ(level().GetEnemyLeft(), 48);
    level().SetEnemyLeft(0);
    // A saved 0 counts as a real value: if it were taken for a missing entry, the table's 48 would
    // come back.
    EXPECT_EQ(level().GetEnemyLeft(), 0);
    EXPECT_EQ(level().levelSave->dataList.size(), 2u);

    // Capture starts only here, after the lookups above, so the total of two lines below belongs
    // to the two missing keys alone.
    LogCapture log;
    // A key no row holds, numeric or not, gets 20 and its log line.
    for (const std::string key : {"castle-x", "21"}) {
        EXPECT_EQ(level().GetEnemyLeftInAsset(key), 20) << key;
        EXPECT_EQ(log.Count("Castle \"" + key + "\" is not in the castle table"), 1) << key;
    }
    EXPECT_EQ(log.Lines().size(), 2u);

    // The record reaches the store at once.
    level().SetEnemyLeft(9, 4);
    const nlohmann::json stored = (*world.Stored("DataLevel"))["dataList"];
    // This must stop the test on failure, since indexing a const JSON array past its end is
    // undefined. New castles are appended, so castle 9 is the third entry.
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2]["id"], 9);
    EXPECT_EQ(stored[2]["enemyLeft"], 4);
}

// The price is 50 + 75 * (level - 1) for the level being bought: level 10 costs 50 + 675 = 725.
// The coin upgrade differs, being the level times a unit price from the first config row, with no
// base amount.
TEST_F(ProgressDataTest, UpgradePricesRiseBySeventyFivePerLevel) {
    for (const auto& [buying, price] : std::vector<std::pair<int, int>>{{1, 50}, {2, 125}, {3, 200}, {10, 725}}) {
        EXPECT_EQ(player().GetHealthPrice(buying), price);
        EXPECT_EQ(player().GetStrengthPrice(buying), price);
        EXPECT_EQ(player().GetSpeedPrice(buying), price);
    }
    EXPECT_EQ(player().GetCoinPrice(3), 3 * world.manager().GetDataConfig<PlayerConfig>()->dataArray[0].coinprice);
}

// The count is kept and stored within 0 to 3, but the event carries the raw request. Asking for 4
// keeps 3 and announces 4, so a listener must cope with values outside the range.
TEST_F(ProgressDataTest, KeysAreClampedButTheDisplayHearsTheValueAskedFor) {
    std::vector<int> shown;
    player().OnKeyCollectChanged.AddListener([&](int value) { shown.push_back(value); });
    for (const auto& [asked, kept] : std::vector<std::pair<int, int>>{{2, 2}, {4, 3}, {-1, 0}, {3, 3}}) {
        player().SetKeyCollect(asked);
        EXPECT_EQ(player().KeyCollect(), kept) << asked;
        EXPECT_EQ((*world.Stored("DataPlayer"))["keyCollect"], kept) << asked;
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 4, -1, 3}));
}

TEST_F(ProgressDataTest, AnyModeButZeroIsHard) {
    for (const auto& [mode, hard] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, true}, {-1, true}}) {
        // The mode is put in the store from outside, and a new run is needed for the player record
        // to pick it up. The other fields are absent, so loading has to accept a partial record.
        world.Store("DataPlayer", {{"mode", mode}});
        world.Start();
        EXPECT_EQ(player().IsHardMode(), hard) << mode;
    }
}

// Events carry the balance after the change, not the amount moved: crediting 1 on top of 99
// reports 100. A zero credit and a refused debit raise no event.
TEST_F(ProgressDataTest, CreditsAndDebitsChangeTheWalletAndTellListeners) {
    std::vector<std::tuple<CurrencyType, int, bool>> events;
    wallet().OnValueChange.AddListener([&](CurrencyType type, int amount, bool effect) { events.emplace_back(type, amount, effect); });
    LogCapture log;

    wallet().Credit(CurrencyType::Gold, 0, true, "nothing");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Lines().empty());

    wallet().Credit(CurrencyType::Gold, 99, true, "coin");
    EXPECT_FALSE(wallet().Debit(CurrencyType::Gold, 100, false, "hat"));
    EXPECT_EQ(wallet().GetCurrency(CurrencyType::Gold), 99);
    wallet().Credit(CurrencyType::Gold, 1, false, "coin");
    // The check is inclusive: a balance of exactly 100 covers a price of 100 and may be spent down
    // to 0.
    EXPECT_TRUE(wallet().Enough(CurrencyType::Gold, 100));
    EXPECT_TRUE(wallet().Debit(CurrencyType::Gold, 100, false, "hat"));
    EXPECT_EQ(wallet().GetCurrency(CurrencyType::Gold), 0);
    wallet().Credit(CurrencyType::Gem, -5, false, "refund");  // no floor
    EXPECT_EQ(wallet().GetCurrency(CurrencyType::Gem), -5);

    using E = std::tuple<CurrencyType, int, bool>;
    EXPECT_EQ(events, (std::vector<E>{E{CurrencyType::Gold, 99, true}, E{CurrencyType::Gold, 100, false},
                                      E{CurrencyType::Gold, 0, false}, E{CurrencyType::Gem, -5, false}}));
    EXPECT_EQ(log.Count("[ulog] Credit currency: type-Gold - value:99 - reason:coin"), 1);
    EXPECT_EQ(log.Count("[ulog] Debit currency: type-Gold - value:100 - reason:hat"), 1);
    EXPECT_EQ(log.Count("[ulog] Debit"), 1);  // the refused debit wrote nothing
}

// ADS is number 4, one past the four entries of a fresh wallet, so the list has to grow before the
// credit can land.
TEST_F(ProgressDataTest, ACreditToANewCurrencyGrowsTheWallet) {
    wallet().Credit(CurrencyType::ADS, 5);
    EXPECT_EQ(wallet().DataSave().dataList, (std::vector<std::int32_t>{0, 0, 0, 0, 5}));
    EXPECT_EQ(wallet().GetCurrency(CurrencyType::ADS), 5);
}

// Credit changes only the wallet in memory, so a caller that needs the money to survive must also
// save.
TEST_F(ProgressDataTest, AnUnsavedCreditIsLostOnRestart) {
    wallet().Credit(CurrencyType::Gold, 300);
    world.Start();
    EXPECT_EQ(wallet().GetCurrency(CurrencyType::Gold), 0);
}

TEST_F(ProgressDataTest, AmountsStopAtTheEndsOfTheirRangeInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    constexpr int kMin = std::numeric_limits<std::int32_t>::min();
    wallet().Credit(CurrencyType::Gold, kMax);
    wallet().Credit(CurrencyType::Gold, 5);
    EXPECT_EQ(wallet().GetCurrency(CurrencyType::Gold), kMax);
    EXPECT_TRUE(wallet().Debit(CurrencyType::Gold, kMax));
    EXPECT_EQ(wallet().GetCurrency(CurrencyType::Gold), 0);

    wallet().Credit(CurrencyType::Gem, kMin);
    wallet().Credit(CurrencyType::Gem, -1);
    EXPECT_EQ(wallet().GetCurrency(CurrencyType::Gem), kMin);
    EXPECT_TRUE(wallet().Debit(CurrencyType::Gold, -kMax));  // a debit of less than nothing is a credit
    // The smallest 32-bit value has no positive counterpart in 32 bits, so the subtraction needs a
    // wider type. The balance is already at the maximum and stays there.
    EXPECT_TRUE(wallet().Debit(CurrencyType::Gold, kMin));
    EXPECT_EQ(wallet().GetCurrency(CurrencyType::Gold), kMax);

    // A reward's value times its multiplier is taken in 64 bits as well.
    wallet().Debit(CurrencyType::Gold, kMax);
    // The product is 5,000,000,000, which wrapped to 32 bits would be 705,032,704. It has to stop
    // at 2,147,483,647 instead, and unlike a plain credit the claim is stored at once.
    world.manager().ClaimReward(RewardType::Gold, 1'000'000'000, 5);
    EXPECT_EQ(wallet().GetCurrency(CurrencyType::Gold), kMax);
    EXPECT_EQ((*world.Stored("DataCurrency"))["dataList"][1], kMax);
}

// Starting one below the limit, the first win reaches it and the second must leave both ids there.
TEST_F(ProgressDataTest, AWinAtTheLastIdTheSaveKeepsStaysWonAfterARestart) {
    level().SetCurrentLevelId(LevelSave::kMaxLevelId - 1);
    level().SetHighestLevelId(LevelSave::kMaxLevelId - 1);
    for (int win = 0; win < 2; ++win) {
        level().PassLevel();
        level().PassHighestLevel();
    }
    EXPECT_EQ(level().CurrentLevelId(), LevelSave::kMaxLevelId) << "the level the game goes on with";
    // The second restart catches a load that returns the right id but leaves a different one in
    // the store for the next run.
    for (int restart = 0; restart < 2; ++restart) {
        world.Start();
        EXPECT_EQ(level().CurrentLevelId(), LevelSave::kMaxLevelId) << "no restart takes the win back";
        EXPECT_EQ(level().HighestLevelId(), LevelSave::kMaxLevelId);
    }
}
