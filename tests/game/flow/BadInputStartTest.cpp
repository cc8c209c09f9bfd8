// Damaged save records, content tables and level files: each is named in a
// log line with the field at fault, whatever can be kept is kept, and the
// game still starts and plays.
#include "GameStart.h"

#include "engine/save/SaveStore.h"
#include "game/data/CrowdRunAsset.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataPlayer.h"
#include "game/data/DataReward.h"
#include "game/data/LevelSave.h"
#include "game/data/NewDataShop.h"
#include "game/flow/MapAsset.h"
#include "game/services/NotificationManager.h"
#include "game/services/ServicesConfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// A depth of 3 gives "[[[]]]": balanced brackets, so the text is valid JSON and only its depth is
// at fault.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Stores `text` as it stands, not as a JSON value: a value 100,000 levels
// deep could not even be written through the store.
void StoreRaw(const std::filesystem::path& folder, const std::string& key, const std::string& text) {
    // The store is a local, so this handle is gone before the game opens the same folder.
    rt::SaveStore store = *rt::SaveStore::Open(folder);
    auto upsert = store.database().Prepare("INSERT INTO records(key, value, updated) VALUES(?1, ?2, ?3)");
    upsert.Bind(1, key).Bind(2, text).Bind(3, "2026-12-24T10:00:00");
    upsert.Step();
}

// The temporary stream is closed at the end of the statement, so the text is in the file when the
// function returns. Earlier content is replaced.
void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// Reads to the end of the file, line breaks included. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Needs a live manager, so the checks below call it only while the GameStart of their case exists.
DataManager& Manager() { return *DataManager::Instance(); }

}  // namespace

// Each case plants one raw record in an empty save folder, starts the game on the shipped tables
// and levels, and then checks three things: the log lines, the values the game now holds, and that
// it can be played.
TEST(BadInputStart, ASaveRecordOutOfShapeOrRangeIsNamedItsGoodFieldsKeptAndTheGameStarts) {
    struct Case {
        const char* name;
        const char* key;
        std::string text;
        std::vector<std::string> logged;  // each in one line
        // Runs once the game is ready and before it is played, so it sees the values as loading
        // left them.
        std::function<void()> expectKept;
    };
    // Integers out of range are expected to move to the nearest bound, such as -4 to 1 or 999 to
    // 7, while the other fields of the record stay. The value nested too deep is different:
    // nothing is taken from it and the level is back at 1.
    const Case cases[] = {
        {"level id at the end of int32", "DataLevel",
         R"({"currentLevelId": 2147483647, "highestLevelId": 7, "lastestClaimed": 1, "latestKeyCollectted": 3,
             "dataList": []})",
         {R"("DataLevel": field "currentLevelId" is 2147483647, out of its range; using 100000000)"},
         [] {
             // The log line spells the limit out as 100000000, so a change of kMaxLevelId must be
             // made in that text too.
             EXPECT_EQ(Manager().GetData<DataLevel>()->CurrentLevelId(), LevelSave::kMaxLevelId);
             // A highest level below the current one is kept as it is; the fields are corrected
             // one by one, not against each other.
             EXPECT_EQ(Manager().GetData<DataLevel>()->HighestLevelId(), 7);
             EXPECT_EQ(GameManager::Instance()->GetLevelText(LevelSave::kMaxLevelId).empty(), false);
         }},
        {"level ids below one", "DataLevel",
         R"({"currentLevelId": -4, "highestLevelId": 0, "lastestClaimed": 1, "latestKeyCollectted": 3, "dataList": []})",
         {R"(field "currentLevelId" is -4)", R"(field "highestLevelId" is 0)"},
         [] {
             EXPECT_EQ(Manager().GetData<DataLevel>()->CurrentLevelId(), 1);
             // The key field was in range, so it must survive the two corrections beside it.
             EXPECT_EQ(Manager().GetData<DataLevel>()->LatestKeyCollectted(), 3);
         }},
        {"a value nested 100,000 deep", "DataLevel", R"({"currentLevelId": )" + Nested(100000) + "}",
         {R"("DataLevel" in )", "nested deeper than 64 levels"},
         [] { EXPECT_EQ(Manager().GetData<DataLevel>()->CurrentLevelId(), 1); }},
        {"skin and mode out of range", "DataPlayer",
         R"({"speedLevel": 3, "strengthLevel": 2, "healthLevel": 1, "coinLevel": 4, "keyCollect": 2,
             "skinId": 2147483647, "mode": 7})",
         {R"(field "skinId" is 2147483647, out of its range; using 4)", R"(field "mode" is 7)"},
         [] {
             const DataPlayer& player = *Manager().GetData<DataPlayer>();
             EXPECT_EQ(player.SkinId(), 4);
             // Mode 7 is expected to end up as the hard mode, not to fall back to the normal one.
             EXPECT_TRUE(player.IsHardMode());
             EXPECT_EQ(player.SpeedLevel(), 3);
             EXPECT_EQ(player.CoinLevel(), 4);
         }},
        {"outfit progress beyond a float", "NewDataShop",
         R"({"shopCategoryType": 0, "currentAccessory": 1, "lastAccessory": 1,
             "accessoriesProgress": [[1, 1.0], [2, 1e39]], "openCount": 3})",
         {R"("accessoriesProgress[1]" should be a number from -3.40282e+38 to 3.40282e+38 but is 1e+39)"},
         [] { EXPECT_EQ(Manager().GetData<NewDataShop>()->GetOpenPrice(), 3 * 1500 + 3000); }},
        {"a day past the calendar", "DataReward",
         R"({"dataList": [{"id": 1, "amount": 100, "canClaim": false}], "ClaimDay": 999,
             "LastClaimDate": "2026-12-24T10:00:00", "isShow": true})",
         {R"("DataReward": field "ClaimDay" is 999, out of its range; using 7)"},
         [] { EXPECT_LE(Manager().GetData<DataReward>()->GetClaimDay(), 7); }},
        {"amounts below nothing", "DataCurrency", R"({"dataList": [0, -2147483648, -7, 5]})",
         {R"("DataCurrency": field "dataList[1]" is -2147483648, out of its range; using 0)",
          R"(field "dataList[2]" is -7, out of its range; using 0)"},
         [] {
             // Neither currency may start below zero, whatever negative amounts the record holds.
             EXPECT_EQ(Manager().GetData<DataCurrency>()->GetCurrency(CurrencyType::Gold), 0);
             EXPECT_EQ(Manager().GetData<DataCurrency>()->GetCurrency(CurrencyType::Gem), 0);
         }},
        {"upgrade levels and keys out of range", "DataPlayer",
         R"({"speedLevel": -5, "strengthLevel": 2147483647, "healthLevel": 3, "coinLevel": 2, "keyCollect": 1000,
             "skinId": 2, "mode": 0})",
         {R"(field "speedLevel" is -5, out of its range; using 1)",
          R"(field "strengthLevel" is 2147483647, out of its range; using 10000)",
          R"(field "keyCollect" is 1000, out of its range; using 3)"},
         [] {
             const DataPlayer& player = *Manager().GetData<DataPlayer>();
             EXPECT_EQ(player.SpeedLevel(), 1);
             // Tested through the constant here and as 10000 in the log line, so the two must
             // agree.
             EXPECT_EQ(player.StrengthLevel(), PlayerSave::kMaxUpgradeLevel);
             EXPECT_EQ(player.HealthLevel(), 3);
             // 1000 keys come down to the upper bound of 3; the next case covers the lower bound,
             // where -7 becomes 0.
             EXPECT_EQ(player.KeyCollect(), 3);
         }},
        {"keys below none", "DataPlayer",
         R"({"speedLevel": 1, "strengthLevel": 1, "healthLevel": 1, "coinLevel": 1, "keyCollect": -7, "skinId": 1,
             "mode": 0})",
         {R"(field "keyCollect" is -7, out of its range; using 0)"},
         [] { EXPECT_EQ(Manager().GetData<DataPlayer>()->KeyCollect(), 0); }},
        {"castles with enemies below none and beyond any garrison", "DataLevel",
         R"({"currentLevelId": 4, "highestLevelId": 4, "lastestClaimed": 1, "latestKeyCollectted": 0,
             "dataList": [{"id": 3, "enemyLeft": -3}, {"id": 4, "enemyLeft": 2147483647}]})",
         {R"(field "dataList[0].enemyLeft" is -3, out of its range; using 0)",
          R"(field "dataList[1].enemyLeft" is 2147483647, out of its range; using 2000)"},
         [] { EXPECT_EQ(Manager().GetData<DataLevel>()->GetEnemyLeft(4, "1"), LevelAssetData::kMaxEnemyTotal); }},
        {"a hundred thousand castles", "DataLevel",
         [] {
             // Built as text by a lambda that is called on the spot. The comma goes before each
             // castle but the first, so the list has no trailing comma.
             std::string castles;
             for (int id = 1; id <= 100000; ++id)
                 castles += (id > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(id) +
                            R"(, "enemyLeft": 5})";
             return R"({"currentLevelId": 9, "highestLevelId": 9, "lastestClaimed": 1, "latestKeyCollectted": 0,
                        "dataList": [)" + castles + "]}";
         }(),
         {R"("DataLevel": field "dataList" has 100000 entries, more than 1000; the first 1000 are kept)"},
         [] {
             // Taken by reference and not const, because the check goes on to add a castle to the
             // full list.
             DataLevel& level = *Manager().GetData<DataLevel>();
             // Castles 1 to 1000 are the ones kept, so 1000 is the last whose saved count of 5 is
             // still there.
             EXPECT_EQ(level.GetEnemyLeft(1000, "1"), 5);
             // The list already holds 1000 entries, so this one needs room. Castle 1 makes way,
             // and its count is then 10 from the table instead of the 5 that was saved.
             level.SetEnemyLeft(200000, 7);
             EXPECT_EQ(level.GetEnemyLeft(200000, "1"), 7) << "a new castle is kept, the oldest dropped";
             EXPECT_EQ(level.GetEnemyLeft(1, "1"), 10) << "the oldest castle starts again from the table";
         }},
        {"the reminder plan at month 13 of year 9999", NotificationManager::SAVE_KEY.c_str(),
         R"({"month": 13, "year": 9999})",
         {R"("NotificationManager": field "month" is 13, out of its range; using 12)",
          "The reminders were planned for 12/9999, later than the clock's"},
         [] {
             // Month 13 first becomes 12, which is why the second log line says 12/9999. The year
             // passes the range check and is caught only by the comparison with the clock. Reading
             // the store again shows that the new plan was saved as well.
             const auto plan = rt::SaveStore::Open(DataManager::SaveFolder())->Read(NotificationManager::SAVE_KEY);
             ASSERT_TRUE(plan);
             EXPECT_EQ((*plan)["year"], rt::DateTime::Now().Year()) << "planned again for this month";
         }},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one record from reaching the next. It is declared
        // before the game, so it is destroyed after it.
        TempFolder save;
        StoreRaw(save.path(), c.key, c.text);
        // Must exist before the game is built, since the records are loaded while it starts.
        LogCapture log;
        GameStart game(kShippedTables, kShippedLevels, &save.path());
        // A failure here leaves the whole test, so the cases after it are not run.
        ASSERT_TRUE(game.RunUntilReady(10.0f)) << c.name;
        // Exactly one: a fault that is not reported fails, and so does one reported again each
        // time the record is read.
        for (const std::string& line : c.logged) EXPECT_EQ(log.Count(line), 1) << c.name << ": " << line;
        c.expectKept();
        game.ExpectPlays(c.name);
    }
}

// The clock was set ahead, something was saved, and the clock was put right.
TEST(BadInputStart, ASavedDateLaterThanTheClockIsTakenAsWrongAndPlanningGoesOnFromToday) {
    // The dates in these records are well formed and within the calendar; only comparing them with
    // today shows that they are wrong. If they were believed, planning and claiming would wait for
    // years.
    struct Case {
        const char* name;
        const std::string& key;
        std::string text;
        std::string logged;
        std::function<void()> expectKept;
    };
    // Static, so that the lambdas below can use it without a capture and the reference in Case
    // stays valid.
    static const std::string kReward = "DataReward";
    const Case cases[] = {
        {"reminders planned for January 2038", NotificationManager::SAVE_KEY, R"({"month": 1, "year": 2038})",
         "The reminders were planned for 1/2038, later than the clock's",
         [] {
             // Looks at the stored record, not at the manager's memory, so a plan corrected but
             // not saved would fail here.
             const auto plan = rt::SaveStore::Open(DataManager::SaveFolder())->Read(NotificationManager::SAVE_KEY);
             ASSERT_TRUE(plan);
             EXPECT_EQ((*plan)["month"], rt::DateTime::Now().Month());
             EXPECT_EQ((*plan)["year"], rt::DateTime::Now().Year());
         }},
        {"the daily reward claimed in 2038", kReward,
         R"({"dataList": [{"id": 1, "amount": 100, "canClaim": false}], "ClaimDay": 1,
             "LastClaimDate": "2038-01-19T03:14:07", "isShow": true})",
         "The daily reward was last claimed on 2038-01-19T03:14:07, later than the clock",
         [] {
             // Also read from the store: the corrected date has to outlast this run, or the next
             // start would meet 2038 again.
             const auto reward = rt::SaveStore::Open(DataManager::SaveFolder())->Read(kReward);
             ASSERT_TRUE(reward);
             // The date is kept as ISO text, so it is parsed before it is compared; text that does
             // not parse fails the assertion below.
             const auto claimed = rt::DateTime::FromIso((*reward)["LastClaimDate"].get<std::string>());
             ASSERT_TRUE(claimed);
             // Only the days are compared, so the time the game took to start does not matter.
             // With today as the last claim, the next reward is one day away instead of years.
             EXPECT_EQ(claimed->Date(), rt::DateTime::Now().Date()) << "tomorrow's day can be claimed tomorrow";
         }},
        {"the daily reward claimed in year 9999", kReward,
         R"({"dataList": [{"id": 1, "amount": 100, "canClaim": false}], "ClaimDay": 1,
             "LastClaimDate": "9999-12-31T23:59:59", "isShow": true})",
         "The daily reward was last claimed on 9999-12-31T23:59:59, later than the clock",
         [] { EXPECT_LE(Manager().GetData<DataReward>()->GetClaimDay(), 7); }},
    };
    for (const Case& c : cases) {
        TempFolder save;
        StoreRaw(save.path(), c.key, c.text);
        LogCapture log;
        GameStart game(kShippedTables, kShippedLevels, &save.path());
        ASSERT_TRUE(game.RunUntilReady(10.0f)) << c.name;
        // The date is in range, so this message from the comparison with the clock is the one
        // expected, not an "out of its range" line.
        EXPECT_EQ(log.Count(c.logged), 1) << c.name;
        c.expectKept();
        game.ExpectPlays(c.name);
    }
}

// Counts and rows of the castle and race tables that the game could not play.
TEST(BadInputStart, ACountOrRowOfATableBeyondWhatCanBePlayedIsNamedAndTheGameStarts) {
    using Json = nlohmann::json;
    struct Case {
        const char* name;
        const char* file;
        // Changes the parsed table in place, so the rows and fields it does not touch keep their
        // shipped values.
        std::function<void(Json&)> damage;
        std::vector<std::string> logged;  // each in one line
        std::function<void()> expectKept;
    };
    // Returns a copy of the rows as the game holds them after loading, with the rejected stages
    // already gone.
    const auto stages = [] { return Manager().GetDataConfig<CrowdRunAsset>()->dataList; };
    const auto raceShown = [] {
        // Asks for the button's own active flag, which is how the RACE control is shown or hidden.
        return UIManager::Instance()->GetScreen<ScreenHome>()->btnRace->gameObject().activeSelf();
    };
    const Case cases[] = {
        {"a garrison of two billion", "LevelAsset.json", [](Json& j) { j["dataList"][2]["enemyTotal"] = 2000000000; },
         {R"(LevelAsset.json": field "dataList[2].enemyTotal" is 2000000000, out of its range; using 2000)"},
         [] { EXPECT_EQ(Manager().GetData<DataLevel>()->GetEnemyLeftInAsset("3"), LevelAssetData::kMaxEnemyTotal); }},
        {"a race stage of 100,000 runners", "CrowdRunAsset.json",
         [](Json& j) { j["dataList"][1]["totalEntity"] = 100000; },
         {"CrowdRunAsset.json: dataList[1].totalEntity is 100000, not from 1 to 100 runners; stage 2 is left out"},
         [&] {
             // The shipped table has seven stages, so one rejected row leaves 6 and two leave 5.
             // One bad row must not hide the race.
             EXPECT_EQ(stages().size(), 6u);
             EXPECT_TRUE(raceShown());
             // A reference, because the win below has to move the table's own stage.
             CrowdRunAsset& races = *Manager().GetDataConfig<CrowdRunAsset>();
             // Stages keep their numbers when one is left out. After stage 1 the next number, 2,
             // has no row, so the win leads to 3.
             races.SuccessStage();
             EXPECT_EQ(races.currentStage, 3) << "a win of stage 1 steps over the stage left out";
         }},
        {"stages of no and of fewer runners", "CrowdRunAsset.json",
         [](Json& j) {
             // Zero is just below the lowest count allowed and -4 is well below it. Unlike a
             // garrison, a stage is dropped and not clamped. The log counts rows from 0 and stages
             // from 1, so row 3 is stage 4.
             j["dataList"][0]["totalEntity"] = 0;
             j["dataList"][3]["totalEntity"] = -4;
         },
         {"dataList[0].totalEntity is 0, not from 1 to 100 runners; stage 1 is left out",
          "dataList[3].totalEntity is -4, not from 1 to 100 runners; stage 4 is left out"},
         [&] { EXPECT_EQ(stages().size(), 5u); }},
        {"targets above the runners and below one", "CrowdRunAsset.json",
         [](Json& j) {
             // One above the 12 runners of that stage, so the race could not be won; the 0 below
             // is one under the lowest target.
             j["dataList"][2]["winEntity"] = 13;
             j["dataList"][4]["winEntity"] = 0;
         },
         {"dataList[2].winEntity is 13, not from 1 to the stage's 12 runners; stage 3 is left out",
          "dataList[4].winEntity is 0, not from 1 to the stage's 16 runners; stage 5 is left out"},
         [&] {
             EXPECT_EQ(stages().size(), 5u);
             // Beyond the count, this shows that no stage left in the table asks for more runners
             // than it has.
             for (const CrowdRunAssetData& row : stages()) EXPECT_LE(row.winEntity, row.totalEntity);
         }},
        {"an empty race table", "CrowdRunAsset.json", [](Json& j) { j["dataList"] = Json::array(); },
         {"The race table has no stage that can be raced; the RACE control is hidden"},
         [&] { EXPECT_FALSE(raceShown()); }},
        {"a race table with no good row", "CrowdRunAsset.json",
         [](Json& j) {
             // With each row rejected, the table ends up like the empty one in the case before,
             // and the control is hidden in the same way.
             for (Json& row : j["dataList"]) row["winEntity"] = -1;
         },
         {"dataList[6].winEntity is -1", "The race table has no stage that can be raced; the RACE control is hidden"},
         [&] { EXPECT_FALSE(raceShown()); }},
    };
    for (const Case& c : cases) {
        // The damage is done to a copy of the tables, so the shipped files stay as they are for
        // the other cases and tests.
        TempFolder tables;
        for (const auto& entry : std::filesystem::directory_iterator(kShippedTables))
            std::filesystem::copy_file(entry.path(), tables.path() / entry.path().filename());
        // Parse, damage and write back: the file remains valid JSON, so what the game rejects is
        // the value and not the syntax.
        Json json = Json::parse(ReadText(tables.path() / c.file));
        c.damage(json);
        WriteText(tables.path() / c.file, json.dump());
        LogCapture log;
        GameStart game(tables.path());
        ASSERT_TRUE(game.RunUntilReady(10.0f)) << c.name;
        for (const std::string& line : c.logged) EXPECT_EQ(log.Count(line), 1) << c.name << ": " << line;
        c.expectKept();
        game.ExpectPlays(c.name);
    }
}

TEST(BadInputStart, AContentTableOutOfShapeIsNamedByFileAndFieldAndTheGameStarts) {
    struct Case {
        const char* name;
        const char* file;
        // Takes the file's whole text and returns the new text, so a case can replace the table
        // outright without building a JSON value 100,000 levels deep.
        std::function<std::string(const std::string&)> damage;
        std::string logged;
    };
    const Case cases[] = {
        {"a row nested 100,000 deep", "LevelAsset.json",
         [](const std::string&) { return R"({"dataList": )" + Nested(100000) + "}"; },
         "LevelAsset.json is nested deeper than 64 levels"},
        {"a reward percent beyond a float", "LevelConfig.json",
         [](const std::string&) {
             // 1e39 is a valid JSON number and fits a double, but the largest float is about
             // 3.4e38. The row's other fields are plain, so the percent is the one at fault.
             return R"({"SheetName": "", "WorksheetName": "", "dataArray": [{"id": 1, "key": "1", "hasreward": true,
                        "rewardpercent": 1e39, "rewardtype": 0, "adsreward": false}]})";
         },
         R"("dataArray[0].rewardpercent" should be a number from)"},
        {"a service setting beyond a float", "services.json",
         [](const std::string& text) {
             std::string damaged = text;
             // Replaces the first "1.5" in the file, which has to be the loadSeconds value named
             // in the log line. If the settings change so that no 1.5 is found, replace throws
             // std::out_of_range.
             damaged.replace(damaged.find("1.5"), 3, "1e39");
             return damaged;
         },
         R"(services.json: field "/ads/rewardedVideo/loadSeconds" is not a number within the range of a float)"},
    };
    for (const Case& c : cases) {
        TempFolder tables;
        for (const auto& entry : std::filesystem::directory_iterator(kShippedTables))
            std::filesystem::copy_file(entry.path(), tables.path() / entry.path().filename());
        // The old text is read as an argument, before WriteText opens the same file and empties
        // it.
        WriteText(tables.path() / c.file, c.damage(ReadText(tables.path() / c.file)));
        // The settings outlive a single game, so they are dropped here to make this case read its
        // own services.json.
        ServicesConfig::ResetCurrent();
        LogCapture log;
        {
            GameStart game(tables.path());
            ASSERT_TRUE(game.RunUntilReady(10.0f)) << c.name;
            // Asks for the settings in case the start did not, so that their fault is logged
            // before the count.
            ServicesConfig::Current();
            EXPECT_EQ(log.Count(c.logged), 1) << c.name;
            game.ExpectPlays(c.name);
        }
        // Done after the block has destroyed the game, so the damaged settings do not carry over
        // to the next case or test.
        ServicesConfig::ResetCurrent();
    }
}

// Here the files have nothing wrong in their content; they cannot be read at all. The expected
// outcome is the same as for broken content: one log line with the file's name and a game that
// plays.
TEST(BadInputStart, AContentFileThatCannotBeReadIsNamedAndSkippedAsBrokenContentIs) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        const char* file;  // in the tables folder, or a level file
        std::function<void(const fs::path&)> damage;
        std::string logged;
    };
    // The name still exists and can be listed, so a test for existence alone would let the folder
    // through.
    const auto folder = [](const fs::path& file) {
        fs::remove(file);
        fs::create_directory(file);
    };
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // A loader that opened it before checking its type would hang the start.
    const auto fifo = [](const fs::path& file) {
        fs::remove(file);
        // A fatal assertion leaves only this lambda, not the test. The file is removed first
        // because mkfifo fails on a name that exists.
        ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    };
    // A regular file by its status whose first read fails with an I/O error.
    const auto failingRead = [](const fs::path& file) {
        fs::remove(file);
        // Linux only: the link leads to the process's own memory, where offset 0 is address 0,
        // which is not mapped, so the read fails although the open succeeds.
        fs::create_symlink("/proc/self/mem", file);
    };
    const Case cases[] = {
        {"a folder in place of a level", "NORMAL_05.json", folder, "NORMAL_05.json: (file): not a regular file"},
        {"a FIFO in place of a level", "NORMAL_05.json", fifo, "NORMAL_05.json: (file): not a regular file"},
        {"a level whose read fails", "NORMAL_05.json", failingRead, "NORMAL_05.json: (file): a read failed"},
        {"a folder in place of a table", "LevelAsset.json", folder,
         "LevelAsset.json could not be opened (not a regular file)"},
        {"a FIFO in place of a table", "LevelConfig.json", fifo,
         "LevelConfig.json could not be opened (not a regular file)"},
        {"a table whose read fails", "CrowdRunAsset.json", failingRead,
         "CrowdRunAsset.json could not be opened (a read failed)"},
        {"a FIFO in place of the service settings", "services.json", fifo,
         "services.json could not be opened (not a regular file)"},
    };
    for (const Case& c : cases) {
        TempFolder tables, levels;
        for (const auto& entry : fs::directory_iterator(kShippedTables))
            fs::copy_file(entry.path(), tables.path() / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(kShippedLevels))
            fs::copy_file(entry.path(), levels.path() / entry.path().filename());
        // The file's name decides which of the two copied folders is damaged and whether the level
        // checks below apply.
        const bool level = std::string(c.file).starts_with("NORMAL_");
        c.damage((level ? levels.path() : tables.path()) / c.file);
        ServicesConfig::ResetCurrent();
        LogCapture log;
        {
            GameStart game(tables.path(), levels.path());
            ASSERT_TRUE(game.RunUntilReady(10.0f)) << c.name;
            ServicesConfig::Current();
            EXPECT_EQ(log.Count(c.logged), 1) << c.name;
            if (level) {
                // A lost level gives two lines: the reason it could not be read, counted above,
                // and this one about its removal from the list.
                EXPECT_EQ(log.Count(std::string(c.file) + ": (file): left out of the NORMAL levels"), 1) << c.name;
                // One fewer than the 30 shipped: the level is dropped from the list, not replaced
                // by another.
                EXPECT_EQ(MapPrefabs::Asset(0).levelsList.size(), 29u) << c.name;
            }
            game.ExpectPlays(c.name);
        }
        ServicesConfig::ResetCurrent();
    }
}

TEST(BadInputStart, AFaultyLevelIsLeftOutByNameWhileTheOthersArePlayed) {
    using Json = nlohmann::json;
    struct Case {
        const char* name;
        const char* file;  // the file damaged
        std::function<void(Json&)> damage;
        std::string logged;  // "<file>: <field>: <what>"
        // How many levels the NORMAL mode should have after loading: 29 when one is left out, 30
        // when it borrows the HARD list.
        std::size_t normalLevels;
    };
    const Case cases[] = {
        {"no road", "NORMAL_02.json", [](Json& j) { j.erase("road"); }, "NORMAL_02.json: road: missing", 29},
        {"a road of the wrong type", "NORMAL_02.json", [](Json& j) { j["road"] = "long"; },
         "NORMAL_02.json: road: expected an object", 29},
        {"a negative road length", "NORMAL_03.json", [](Json& j) { j["road"]["length"] = -50; },
         "NORMAL_03.json: road.length: must be positive", 29},
        {"a lane ending at 1e7", "NORMAL_03.json", [](Json& j) { j["road"]["lane"]["endZ"] = 1e7; },
         "NORMAL_03.json: road.lane: runs off the road", 29},
        {"an obstacle at x 1e39", "NORMAL_04.json",
         [](Json& j) { j["mapObstacle"]["cachedObstacleList"][0]["position"][0] = 1e39; },
         "NORMAL_04.json: mapObstacle.cachedObstacleList[0].position[0]: beyond the range of a float", 29},
        {"20,000 markers", "NORMAL_06.json",
         [](Json& j) {
             // Fills the list with copies of its first marker, so each entry is good and only
             // their number breaks the limit of 2000. The shipped list must have at least one
             // marker.
             Json& markers = j["mapEntity"]["entityTempTFList"];
             while (markers.size() < 20000) markers.push_back(markers[0]);
         },
         "NORMAL_06.json: mapEntity.entityTempTFList: 20000 entries, more than 2000", 29},
        {"20,000 obstacles", "NORMAL_06.json",
         [](Json& j) {
             // The same method for obstacles, whose limit is lower: 1000.
             Json& obstacles = j["mapObstacle"]["cachedObstacleList"];
             while (obstacles.size() < 20000) obstacles.push_back(obstacles[0]);
         },
         "NORMAL_06.json: mapObstacle.cachedObstacleList: 20000 entries, more than 1000", 29},
        {"a list entry outside the folder", "MapAsset_NORMAL.json",
         [](Json& j) { j["levelsList"][1] = "../config/LevelConfig.json"; },
         "MapAsset_NORMAL.json: levelsList[1]: '../config/LevelConfig.json' is not the plain name", 29},
        {"an absolute list entry", "MapAsset_NORMAL.json", [](Json& j) { j["levelsList"][2] = "/etc/hosts.json"; },
         "MapAsset_NORMAL.json: levelsList[2]: '/etc/hosts.json' is not the plain name", 29},
        {"an empty list", "MapAsset_NORMAL.json", [](Json& j) { j["levelsList"] = Json::array(); },
         "MapAsset_NORMAL.json: the NORMAL mode plays the HARD levels", 30},
    };
    for (const Case& c : cases) {
        TempFolder levels;
        for (const auto& entry : std::filesystem::directory_iterator(kShippedLevels))
            std::filesystem::copy_file(entry.path(), levels.path() / entry.path().filename());
        Json json = Json::parse(ReadText(levels.path() / c.file));
        c.damage(json);
        // Only the damaged file is rewritten; the other levels and the lists are plain copies of
        // the shipped ones.
        WriteText(levels.path() / c.file, json.dump());

        LogCapture log;
        GameStart game(kShippedTables, levels.path());
        ASSERT_TRUE(game.RunUntilReady(10.0f)) << c.name;
        EXPECT_EQ(log.Count(c.logged), 1) << c.name;
        // Damage to the list itself rejects an entry, not a level file, so the "left out" line is
        // expected only for the NORMAL_ files.
        if (std::string(c.file).starts_with("NORMAL_")) {
            EXPECT_EQ(log.Count(std::string(c.file) + ": (file): left out of the NORMAL levels"), 1) << c.name;
        }
        EXPECT_EQ(MapPrefabs::Asset(0).levelsList.size(), c.normalLevels) << c.name;
        // The HARD levels must stay complete in each case, also when the NORMAL mode plays them in
        // place of its own.
        EXPECT_EQ(MapPrefabs::Asset(1).levelsList.size(), 30u) << c.name;
        game.ExpectPlays(c.name);
    }
}
