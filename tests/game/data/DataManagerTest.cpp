#include "game/data/AccessoryAsset.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataPlayer.h"
#include "game/data/DataReward.h"
#include "game/data/DataUser.h"
#include "game/data/NewDataShop.h"
#include "game/data/PlayerConfig.h"

#include "DataTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const std::vector<std::string> kRecordKeys = {"DataLevel", "DataPlayer", "DataCurrency",
                                              "NewDataShop", "DataUser", "DataReward"};

struct DataManagerTest : ::testing::Test {
    DataWorld world;
};

}  // namespace

TEST_F(DataManagerTest, FirstStartCreatesEveryRecordQuietly) {
    LogCapture log;
    DataManager& manager = world.Start();

    EXPECT_EQ(log.Lines(), std::vector<std::string>{});  // shipped tables load cleanly, nothing migrates
    for (const rt::Ref<Data>& data : manager.dataArray) EXPECT_TRUE(data->HasData()) << data->GetName();
    for (const std::string& key : kRecordKeys)
        EXPECT_EQ(world.Stored(key).has_value(), key != "DataUser") << key;  // the user record waits for a change
    EXPECT_TRUE(manager.firstTimeOnTheGame.IsZero());
    EXPECT_EQ(manager.timeStart, DataWorld::now);

    manager.SaveAllData();
    EXPECT_TRUE(world.Stored("DataUser"));
}

TEST_F(DataManagerTest, RecordsComeBackOnTheNextStart) {
    world.Start();
    world.Get<DataLevel>().PassLevel();
    world.Get<DataPlayer>().SetMode(1);
    world.Get<DataCurrency>().Credit(CurrencyType::Gold, 250);
    world.Get<NewDataShop>().UpdatePercent(AccessoryType::SET_4, 0.6f);
    world.Get<DataUser>().SetMusic(false);
    world.Get<DataReward>().ChangeDailyRewardSaveData(*world.Get<DataReward>().DailyRewardDataFindByIndex(0));
    world.manager().SaveAllData();
    world.Store("FIRST_TIME_ON_THE_GAME", "2026-03-01T08:30:00");

    LogCapture log;
    DataManager& manager = world.Start();
    EXPECT_EQ(log.Count("has Update!!"), 0);
    EXPECT_EQ(world.Get<DataLevel>().CurrentLevelId(), 2);
    EXPECT_TRUE(world.Get<DataPlayer>().IsHardMode());
    EXPECT_EQ(world.Get<DataCurrency>().GetCurrency(CurrencyType::Gold), 250);
    EXPECT_EQ(world.Get<NewDataShop>().GetProgressingAccessory(), AccessoryType::SET_4);
    EXPECT_FALSE(world.Get<DataUser>().HasMusic());
    EXPECT_FALSE(world.Get<DataReward>().DailyRewardDataFindByIndex(0)->SaveData().canClaim);
    EXPECT_EQ(manager.GetFirstStartTime(), rt::DateTime(2026, 3, 1, 8, 30, 0));
}

TEST_F(DataManagerTest, BrokenFieldsKeepTheirDefaultsAndTheRestLoads) {
    world.Store("DataPlayer", {{"speedLevel", 4}, {"strengthLevel", 6}, {"healthLevel", "five"}, {"coinLevel", 2},
                               {"keyCollect", 1}, {"mode", 1}});  // skinId missing
    world.Store("DataLevel", 42);                                 // not a record at all
    LogCapture log;
    world.Start();

    const DataPlayer& player = world.Get<DataPlayer>();
    EXPECT_EQ(player.StrengthLevel(), 6);
    EXPECT_EQ(player.SpeedLevel(), 4);
    EXPECT_EQ(player.HealthLevel(), 1);
    EXPECT_EQ(player.SkinId(), 1);
    EXPECT_EQ(player.Mode(), 1);
    EXPECT_EQ(log.Count("\"DataPlayer\": field \"healthLevel\""), 1);
    EXPECT_EQ(log.Count("\"DataPlayer\": field \"skinId\""), 1);
    // An unreadable record counts as none: a fresh one replaces it.
    EXPECT_EQ(log.Count("\"DataLevel\""), 1);
    EXPECT_EQ(world.Get<DataLevel>().CurrentLevelId(), 1);
    EXPECT_EQ((*world.Stored("DataLevel"))["currentLevelId"], 1);
}

TEST_F(DataManagerTest, TablesAreServedByExactClassNameFirstOneWinning) {
    DataManager& manager = world.Build();
    manager.dataConfigList.clear();
    auto first = std::make_shared<PlayerConfig>();
    first->name = "PlayerConfig";
    auto second = std::make_shared<PlayerConfig>();
    second->name = "PlayerConfig";
    auto misnamed = std::make_shared<AccessoryAsset>();
    misnamed->name = "AccessoryAssets";
    manager.AddDataConfig(first);
    manager.AddDataConfig(nullptr);
    manager.AddDataConfig(second);
    manager.AddDataConfig(misnamed);
    manager.OnInit();

    EXPECT_EQ(manager.GetDataConfig<PlayerConfig>(), first);
    EXPECT_EQ(manager.GetDataConfig<AccessoryAsset>(), nullptr);
    EXPECT_EQ(manager.GetData<DataLevel>()->GetName(), "DataLevel");
}

TEST_F(DataManagerTest, AMissingOrMalformedTableIsOneLineAndAnEmptyTable) {
    TempFolder config;
    std::ofstream(config.path() / "PlayerConfig.json") << "{ \"dataArray\": [ {\"coinprice\": 3 ";
    DataManager::SetConfigFolder(config.path());
    LogCapture log;
    DataManager& manager = world.Start();

    const std::string folder = config.path().string();
    EXPECT_EQ(log.Count(folder + "/PlayerConfig.json is not valid JSON"), 1);
    EXPECT_EQ(log.Count(folder + "/AccessoryAsset.json could not be opened"), 1);
    EXPECT_EQ(log.Count(folder), 7);  // one line per table
    ASSERT_NE(manager.GetDataConfig<PlayerConfig>(), nullptr);
    EXPECT_TRUE(manager.GetDataConfig<PlayerConfig>()->dataArray.empty());
    EXPECT_EQ(world.Get<DataPlayer>().GetCoinPrice(5), 0);
    EXPECT_EQ(world.Get<DataReward>().dailyRwDataListCount, 0);
}

TEST_F(DataManagerTest, PauseResumeAndQuitSaveEveryRecord) {
    const std::vector<std::pair<const char*, std::function<void(rt::Runtime&)>>> moments = {
        {"pause", [](rt::Runtime& r) { r.lifecycle().SendAppPaused(true); }},
        {"resume", [](rt::Runtime& r) { r.lifecycle().SendAppPaused(false); }},
        {"quit", [](rt::Runtime& r) { r.lifecycle().SendQuitting(); }},
    };
    int gold = 0;
    for (const auto& [name, moment] : moments) {
        world.Start();
        world.Get<DataCurrency>().Credit(CurrencyType::Gold, 10);
        world.Get<DataLevel>().UpdateKeyCollectedAtLevel();
        gold += 10;
        EXPECT_EQ((*world.Stored("DataCurrency"))["dataList"][1], gold - 10) << name;  // credits wait in memory
        moment(world.runtime());
        EXPECT_EQ((*world.Stored("DataCurrency"))["dataList"][1], gold) << name;
        EXPECT_EQ((*world.Stored("DataLevel"))["latestKeyCollectted"], 1) << name;
        EXPECT_TRUE(world.Stored("DataUser")) << name;
    }
}
