/*
 * Checks how DataManager loads, repairs and saves the game's records and how it serves the config
 * tables. Most tests plant JSON with Store or change data objects, call Start, and then read
 * either the live objects or what Stored finds. Starting the same world again stands for the next
 * launch: the stored records carry over, while unsaved changes in memory do not count. Store and
 * SetConfigFolder must come before the Start that is meant to see them, and so must a LogCapture
 * that checks the loading messages.
 */
#include "game/data/AccessoryAsset.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataPlayer.h"
#include "game/data/DataReward.h"
#include "game/data/DataUser.h"
#include "game/data/NewDataShop.h"
#include "game/data/PlayerConfig.h"

#include "DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/routine/Routines.h"

#include "engine/save/DiskFaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// Each record is stored under the class name of its data object, so these strings must match the
// names exactly.
const std::vector<std::string> kRecordKeys = {"DataLevel", "DataPlayer", "DataCurrency",
                                              "NewDataShop", "DataUser", "DataReward"};

struct DataManagerTest : ::testing::Test {
    DataWorld world;
};

// A data object that keeps the base behaviour throughout.
struct PlainData : Data {};

}  // namespace

TEST(DataBase, ABareDataObjectHasNoRecordDeletesNothingAndItsProcessEndsAfterAFrame) {
    rt::App app;
    auto* data = rt::GameObject::Create("Plain")->AddComponent<PlainData>();
    EXPECT_FALSE(data->HasData());
    EXPECT_FALSE(data->HasUpdateData());
    data->DeleteData();
    // The base DeleteData must leave the object itself alone, not just cope with having no record.
    EXPECT_TRUE(data->gameObject().activeSelf());
    const rt::RoutineHandle process = rt::StartRoutine(data, data->ProcessData());
    EXPECT_TRUE(rt::Routines::Get().IsRunning(process));
    app.Steps(2);  // started between frames: the next frame is the second one
    EXPECT_FALSE(rt::Routines::Get().IsRunning(process));
}

TEST_F(DataManagerTest, FirstStartCreatesEveryRecordQuietly) {
    LogCapture log;
    DataManager& manager = world.Start();

    EXPECT_EQ(log.Lines(), std::vector<std::string>{});  // shipped tables load cleanly, nothing migrates
    for (const rt::Ref<Data>& data : manager.dataArray) EXPECT_TRUE(data->HasData()) << data->GetName();
    for (const std::string& key : kRecordKeys)
        EXPECT_EQ(world.Stored(key).has_value(), key != "DataUser") << key;  // the user record waits for a change
    EXPECT_TRUE(manager.firstTimeOnTheGame.IsZero());
    EXPECT_EQ(manager.timeStart, DataWorld::now);

    // Saving everything writes the user record even though nothing in it has changed.
    manager.SaveAllData();
    EXPECT_TRUE(world.Stored("DataUser"));
}

TEST_F(DataManagerTest, RecordsComeBackOnTheNextStart) {
    world.Start();
    world.Get<DataLevel>().PassLevel();
    world.Get<DataPlayer>().SetMode(1);
    world.Get<DataCurrency>().Credit(CurrencyType::Gold, 250);
    // A set partly on its way to being unlocked becomes the one in progress, which the second
    // start reads back as GetProgressingAccessory.
    world.Get<NewDataShop>().UpdatePercent(AccessoryType::SET_4, 0.6f);
    world.Get<DataUser>().SetMusic(false);
    world.Get<DataReward>().ChangeDailyRewardSaveData(*world.Get<DataReward>().DailyRewardDataFindByIndex(0));
    world.manager().SaveAllData();
    // This key belongs to none of the records above. It is written after the save and before the
    // next start, which reads it as the first start time.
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
    // Two kinds of damage in one record: `healthLevel` has the wrong type and `skinId` is absent.
    // Both fall back to 1 and get a log line each, while the fields around them keep their stored
    // values.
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
    // An unreadable record counts as none: a fresh one replaces it, once its
    // text is copied aside under a key of its own.
    EXPECT_EQ(log.Count("\"DataLevel\""), 2);
    EXPECT_EQ(log.Count("kept under \"DataLevel.unreadable-"), 1);
    EXPECT_EQ(world.Get<DataLevel>().CurrentLevelId(), 1);
    // The fresh record is already in the store once Start returns, with no save asked for.
    EXPECT_EQ((*world.Stored("DataLevel"))["currentLevelId"], 1);
}

TEST_F(DataManagerTest, EveryRecordKeepsItsGoodFieldsPastABrokenOne) {
    // Each entry is a pair of type and progress. Only H3 is at 1.0, which the shop case below
    // reads back as unlocked.
    nlohmann::json progress = nlohmann::json::array();
    for (AccessoryType type : kAccessoryTypes)
        if (!IsAccessoryPlaceholder(type))
            progress.push_back({static_cast<int>(type), type == AccessoryType::H3 ? 1.0 : 0.0});
    nlohmann::json days = nlohmann::json::array();
    for (int id = 1; id <= 7; ++id) days.push_back({{"id", id}, {"amount", 0}, {"canClaim", id != 1}});
    // Index 1 is the day with id 2. Its neighbour, id 1, is stored as already claimed, so the
    // check can tell a loaded day from a day reset to its defaults.
    nlohmann::json daysOneBroken = days;
    daysOneBroken[1]["canClaim"] = "no";

    struct Case {
        const char* key;
        nlohmann::json stored;
        const char* field;  // the broken one, as the log names it
        std::function<void(DataWorld&)> check;
    };
    const std::vector<Case> cases = {
        {"DataLevel",
         {{"currentLevelId", 7},
          {"highestLevelId", "x"},
          {"lastestClaimed", 1},
          {"latestKeyCollectted", 3},
          {"dataList", nlohmann::json::array()}},
         "highestLevelId",
         [](DataWorld& w) {
             EXPECT_EQ(w.Get<DataLevel>().CurrentLevelId(), 7);
             // The broken field falls back to 1 and is not raised to match the current level of 7
             // that was loaded beside it.
             EXPECT_EQ(w.Get<DataLevel>().HighestLevelId(), 1);
             EXPECT_EQ(w.Get<DataLevel>().LatestKeyCollectted(), 3);
         }},
        {"NewDataShop",
         {{"shopCategoryType", 2}, {"currentAccessory", 5}, {"lastAccessory", 0}, {"accessoriesProgress", progress},
          {"openCount", "two"}, {"wornHat", 5}, {"wornOutfit", 100}},
         "openCount",
         [](DataWorld& w) {
             EXPECT_EQ(w.Get<NewDataShop>().newShopSave->currentAccessory, AccessoryType::H5);
             EXPECT_TRUE(w.Get<NewDataShop>().IsUnlocked(AccessoryType::H3));
             // The unreadable `openCount` falls back to its default, and the price follows from
             // that.
             EXPECT_EQ(w.Get<NewDataShop>().GetOpenPrice(), 3000);
         }},
        {"DataUser",
         {{"startTime", "yesterday"}, {"startTimeString", ""}, {"isVibrationOn", true}, {"isMusicOn", false},
          {"isSoundOn", true}, {"isOverFourStarsRate", true}},
         "startTime",
         [](DataWorld& w) {
             EXPECT_FALSE(w.Get<DataUser>().HasMusic());
             EXPECT_TRUE(w.Get<DataUser>().UserSaveData().isOverFourStarsRate);
             EXPECT_TRUE(w.Get<DataUser>().UserSaveData().startTime.IsZero());
         }},
        {"DataReward",
         {{"dataList", days}, {"ClaimDay", "2"}, {"LastClaimDate", "2026-03-14T08:00:00"}, {"isShow", false}},
         "ClaimDay",
         [](DataWorld& w) {
             // The text "2" is not converted to a number: the claim day stays at its default of 1.
             EXPECT_EQ(w.Get<DataReward>().GetClaimDay(), 1);
             EXPECT_FALSE(w.Get<DataReward>().CanShowDailyReward());
             EXPECT_FALSE(w.Get<DataReward>().DailyRewardDataFindByIndex(0)->SaveData().canClaim);
         }},
        {"DataReward",  // a broken field of one day costs that field only
         {{"dataList", daysOneBroken}, {"ClaimDay", 1}, {"LastClaimDate", "2026-03-14T08:00:00"}, {"isShow", true}},
         "dataList[1].canClaim",
         [](DataWorld& w) {
             EXPECT_FALSE(w.Get<DataReward>().DailyRewardDataFindByIndex(0)->SaveData().canClaim);
             // The default for this flag is true, so the broken day can be claimed again while the
             // day before it stays claimed.
             EXPECT_TRUE(w.Get<DataReward>().DailyRewardDataFindByIndex(1)->SaveData().canClaim);
             EXPECT_EQ(w.Get<DataReward>().dailyRewardSaveData->dataList.size(), 7u);
         }},
        {"DataCurrency",  // one element broken: the other amounts are kept in their places
         {{"dataList", {0, 34563, "7", 12}}},
         "dataList[2]",
         [](DataWorld& w) {
             // The broken third amount becomes 0 in its place. Dropping it instead would move 12
             // from index 3 to index 2, where it would count as another currency.
             EXPECT_EQ(w.Get<DataCurrency>().DataSave().dataList, (std::vector<std::int32_t>{0, 34563, 0, 12}));
         }},
    };
    for (const Case& c : cases) {
        // A world of its own for each case, so that a record saved by one case cannot be loaded by
        // the next.
        DataWorld each;
        each.Store(c.key, c.stored);
        LogCapture log;
        each.Start();
        c.check(each);
        // The log says "field" for a member of a record and "element" for an entry of a plain
        // list. The sum must be 1, so the damage is reported once under one of the two wordings.
        EXPECT_EQ(log.Count("\"" + std::string(c.key) + "\": field \"" + c.field + "\"") +
                      log.Count("\"" + std::string(c.key) + "\": element \"" + c.field + "\""),
                  1)
            << c.key << " " << c.field;
        // No second line about any save record: neither the good fields nor the other records are
        // reported.
        EXPECT_EQ(log.Count("Save record"), 1) << c.key << " " << c.field;
    }
}

TEST_F(DataManagerTest, TablesAreServedByExactClassNameFirstOneWinning) {
    // Build stops short of initialising, so the table list can be replaced before OnInit takes it
    // in.
    DataManager& manager = world.Build();
    manager.dataConfigList.clear();
    auto first = std::make_shared<PlayerConfig>();
    first->name = "PlayerConfig";
    auto second = std::make_shared<PlayerConfig>();
    second->name = "PlayerConfig";
    auto misnamed = std::make_shared<AccessoryAsset>();
    misnamed->name = "AccessoryAssets";
    manager.AddDataConfig(first);
    // A null table must be passed over without upsetting the ones added after it.
    manager.AddDataConfig(nullptr);
    manager.AddDataConfig(second);
    manager.AddDataConfig(misnamed);
    manager.OnInit();

    EXPECT_EQ(manager.GetDataConfig<PlayerConfig>(), first);
    // The name has one letter more than the class, and lookup goes by exact name, so the table is
    // not found although its type is right.
    EXPECT_EQ(manager.GetDataConfig<AccessoryAsset>(), nullptr);
    EXPECT_EQ(manager.GetData<DataLevel>()->GetName(), "DataLevel");
}

TEST_F(DataManagerTest, AMissingOrMalformedTableIsOneLineAndAnEmptyTable) {
    TempFolder config;
    // The text breaks off in the middle of an object. The stream is a temporary, so the file is
    // written out and closed at the end of this statement, before Start reads it.
    std::ofstream(config.path() / "PlayerConfig.json") << "{ \"dataArray\": [ {\"coinprice\": 3 ";
    DataManager::SetConfigFolder(config.path());
    LogCapture log;
    DataManager& manager = world.Start();

    const std::string folder = config.path().string();
    EXPECT_EQ(log.Count(folder + "/PlayerConfig.json is not valid JSON"), 1);
    EXPECT_EQ(log.Count(folder + "/AccessoryAsset.json could not be opened"), 1);
    // One line for the malformed PlayerConfig and seven for the tables whose files are absent.
    EXPECT_EQ(log.Count(folder), 8);  // one line per table
    ASSERT_NE(manager.GetDataConfig<PlayerConfig>(), nullptr);
    EXPECT_TRUE(manager.GetDataConfig<PlayerConfig>()->dataArray.empty());
    // With no rows to look in, a price lookup gives 0 instead of failing.
    EXPECT_EQ(world.Get<DataPlayer>().GetCoinPrice(5), 0);
    EXPECT_EQ(world.Get<DataReward>().dailyRwDataListCount, 0);
}

TEST_F(DataManagerTest, PauseResumeAndQuitSaveEveryRecord) {
    const std::vector<std::pair<const char*, std::function<void(rt::Runtime&)>>> moments = {
        {"pause", [](rt::Runtime& r) { r.lifecycle().SendAppPaused(true); }},
        {"resume", [](rt::Runtime& r) { r.lifecycle().SendAppPaused(false); }},
        {"quit", [](rt::Runtime& r) { r.lifecycle().SendQuitting(); }},
    };
    // The store carries over from one round to the next, so the total builds up: 10 after the
    // pause, 20 after the resume and 30 after the quit.
    int gold = 0;
    for (const auto& [name, moment] : moments) {
        world.Start();
        world.Get<DataCurrency>().Credit(CurrencyType::Gold, 10);
        world.Get<DataLevel>().UpdateKeyCollectedAtLevel();
        gold += 10;
        EXPECT_EQ((*world.Stored("DataCurrency"))["dataList"][1], gold - 10) << name;  // credits wait in memory
        // Puts junk over the four records this round did not touch. The fields read below can then
        // be there only if the moment wrote those records again from memory.
        for (const std::string& key : kRecordKeys)
            if (key != "DataCurrency" && key != "DataLevel") world.Store(key, "stale");
        moment(world.runtime());
        EXPECT_EQ((*world.Stored("DataCurrency"))["dataList"][1], gold) << name;
        EXPECT_EQ((*world.Stored("DataLevel"))["latestKeyCollectted"], 1) << name;
        // Every other record is written again as it is in memory.
        EXPECT_EQ((*world.Stored("DataPlayer"))["skinId"], 1) << name;
        EXPECT_EQ((*world.Stored("NewDataShop"))["accessoriesProgress"].size(), 31u) << name;
        EXPECT_EQ((*world.Stored("DataUser"))["isMusicOn"], true) << name;
        EXPECT_EQ((*world.Stored("DataReward"))["dataList"].size(), 7u) << name;
    }
}

TEST_F(DataManagerTest, HeldSavesLandTogetherAtTheCommitAndAQuitPaysWhatIsOwedFirst) {
    DataManager& manager = world.Start();
    manager.HoldSaves();
    world.Get<DataLevel>().PassLevel();
    world.Get<DataPlayer>().SetKeyCollect(2);
    world.Get<DataCurrency>().Credit(CurrencyType::Gold, 40);
    // A loose key that belongs to no data object is held back together with the records.
    manager.SaveData("RATED", true);
    world.runtime().lifecycle().SendAppPaused(true);  // a pause writes nothing of a group in progress
    // Stored reads what is in the store, which still shows the values from before the hold: level
    // 1, no keys, no gold and no "RATED".
    EXPECT_EQ((*world.Stored("DataLevel"))["currentLevelId"], 1);
    EXPECT_EQ((*world.Stored("DataPlayer"))["keyCollect"], 0);
    EXPECT_EQ((*world.Stored("DataCurrency"))["dataList"][1], 0);
    EXPECT_FALSE(world.Stored("RATED"));

    manager.CommitSaves();
    EXPECT_FALSE(manager.HoldingSaves());
    EXPECT_EQ((*world.Stored("DataLevel"))["currentLevelId"], 2);
    EXPECT_EQ((*world.Stored("DataPlayer"))["keyCollect"], 2);
    EXPECT_EQ((*world.Stored("DataCurrency"))["dataList"][1], 40);
    EXPECT_EQ(*world.Stored("RATED"), true);

    // Quitting in the middle of a group: what is owed is paid, then all of it lands.
    manager.HoldSaves();
    world.Get<DataLevel>().PassLevel();
    // Stands for a payment still owed at the moment of quitting. It runs before the last save, so
    // its 60 joins the 40 already committed and the store ends at 100, together with level 3 from
    // the held group.
    manager.OnBeforeFinalSave.AddListener([&] { world.Get<DataCurrency>().Credit(CurrencyType::Gold, 60); });
    world.runtime().lifecycle().SendQuitting();
    EXPECT_EQ((*world.Stored("DataLevel"))["currentLevelId"], 3);
    EXPECT_EQ((*world.Stored("DataCurrency"))["dataList"][1], 100);
}

// The disk fills up mid-game, through the program's disk-fault setting under
// SQLite. Installed once for this test program, it passes every write on
// while its switch file is absent, as it is for every other test.
TEST_F(DataManagerTest, AFailedWriteIsToldOnceKeptAndLandsWithTheNextCommitThatWorks) {
    // The process id keeps test programs that run at the same time from switching on each other's
    // failures.
    const std::filesystem::path full =
        std::filesystem::temp_directory_path() / ("crowdrun-disk-full-" + std::to_string(getpid()));
    // The variable is set just for the install to read and then removed again. From then on the
    // presence of the file decides: writes fail while it exists.
    setenv("CROWDRUN_SAVE_WRITES_FAIL_WHILE", full.c_str(), 1);
    rt::DiskFaults::InstallFromEnvironment();
    unsetenv("CROWDRUN_SAVE_WRITES_FAIL_WHILE");
    DataManager& manager = world.Start();
    std::vector<std::string> told;
    DataManager::OnNotifyPlayer.AddListener([&](const std::string& text) { told.push_back(text); });

    // Creating the file begins the failures. Opening it is not enough to rely on elsewhere, but
    // here its mere presence is the switch.
    std::ofstream(full).put('x');
    manager.SaveData("RATED", true);     // a key of no data object: kept by the manager alone
    world.Get<DataLevel>().PassLevel();  // saved at once
    manager.SaveAllData();
    EXPECT_TRUE(manager.SaveFailing());
    EXPECT_EQ(told, std::vector<std::string>{DataManager::kSaveFailedNotice}) << "told once, not at every write";

    std::filesystem::remove(full);
    // Making room writes nothing by itself: the value kept in memory lands only with the next
    // save.
    EXPECT_FALSE(world.Stored("RATED"));
    manager.SaveAllData();
    EXPECT_FALSE(manager.SaveFailing());
    EXPECT_EQ(*world.Stored("RATED"), true);
    EXPECT_EQ((*world.Stored("DataLevel"))["currentLevelId"], 2);
    // The recovery sends no notice of its own, so the count stays at one.
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(DataManagerTest, ARecordThatCannotBeUsedIsCopiedAsideBeforeAFreshOneReplacesIt) {
    world.Store("DataReward", "not a record");
    {
        // The block closes this store before the world opens the same folder.
        rt::SaveStore store = *rt::SaveStore::Open(DataManager::SaveFolder());
        // Written with SQL because Store takes parsed JSON and could not plant text that breaks
        // off in the middle.
        store.database().Exec("INSERT INTO records VALUES('DataUser', '{\"isMusicOn\": fal', '')");
    }
    LogCapture log;
    world.Start();
    EXPECT_EQ(log.Count("kept under \"DataReward.unreadable-"), 1);
    EXPECT_EQ(log.Count("kept under \"DataUser.unreadable-"), 1);
    // A start leaves the user record unwritten until something changes, so a full save is needed
    // to see the fresh one.
    world.manager().SaveAllData();
    EXPECT_EQ((*world.Stored("DataUser"))["isMusicOn"], true) << "a fresh record in its place";

    // Opens the store anew on each call, so it sees what is stored at that moment. Ordering by key
    // puts the DataReward copy ahead of the DataUser one, which the indexes below rely on.
    auto keptAside = [] {
        std::vector<std::pair<std::string, std::string>> rows;
        rt::SaveStore store = *rt::SaveStore::Open(DataManager::SaveFolder());
        auto kept = store.database().Prepare(
            "SELECT key, value FROM records WHERE key LIKE '%.unreadable-%' ORDER BY key");
        while (kept.Step()) rows.emplace_back(kept.ColumnText(0), kept.ColumnText(1));
        return rows;
    };
    const auto rows = keptAside();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].first.starts_with("DataReward.unreadable-")) << rows[0].first;
    // The copy is the raw stored text, so the JSON quotes are part of it, and the broken user
    // record keeps its cut-off end.
    EXPECT_EQ(rows[0].second, "\"not a record\"");
    EXPECT_TRUE(rows[1].first.starts_with("DataUser.unreadable-")) << rows[1].first;
    EXPECT_EQ(rows[1].second, "{\"isMusicOn\": fal");

    world.Start();  // the fresh records read cleanly: nothing more is copied
    EXPECT_EQ(keptAside().size(), 2u);
}
