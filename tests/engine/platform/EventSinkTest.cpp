/*
 * Runs event sinks and a save store against one real save.db in a temporary folder, then reads the
 * events table back through a separate SQL connection. The sinks are handled as independent
 * writers that share the file, so the tests check the order of rows, their contents and how many
 * survive trimming. Each test starts and ends with the folder removed, because leftover rows would
 * shift the ids being compared.
 */
#include "engine/platform/EventSink.h"
#include "engine/save/Database.h"
#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <tuple>

using namespace rt;

namespace {

struct EventSinkTest : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("crowdrun-events-" + std::to_string(getpid()));
    void SetUp() override { std::filesystem::remove_all(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

}  // namespace

TEST_F(EventSinkTest, EventsLandInTheSaveFileBesideTheRecords) {
    SaveStore store = *SaveStore::Open(folder);
    EXPECT_TRUE(store.Write("DataLevel", {{"currentLevelId", 3}}));
    {
        // The inner scope destroys both sinks before the table is read.
        EventSink analytics("analytics", folder);
        EventSink attribution("attribution", folder);
        analytics.Send("design", "PASSED_LEVEL_ON_FIRST_DAY", 12.5, {{"level", "12.5"}});
        attribution.Send("event", "show_rewarded");
        EXPECT_TRUE(store.Write("DataLevel", {{"currentLevelId", 4}}));  // both connections keep writing
        analytics.Send("ad", "show", std::nullopt, {{"placement", "X5_REWARD"}});
    }

    Database database(folder / "save.db");
    auto rows = database.Prepare("SELECT time, sink, kind, name, value, parameters FROM events ORDER BY id");
    struct Row {
        std::string sink, kind, name;
        // Tells a NULL value column from a stored zero, which a read as double alone would not
        // show.
        bool hasValue;
        double value;
        std::string parameters;
    };
    const Row expected[] = {
        {"analytics", "design", "PASSED_LEVEL_ON_FIRST_DAY", true, 12.5, R"({"level":"12.5"})"},
        {"attribution", "event", "show_rewarded", false, 0.0, "{}"},
        {"analytics", "ad", "show", false, 0.0, R"({"placement":"X5_REWARD"})"},
    };
    for (const Row& row : expected) {
        ASSERT_TRUE(rows.Step()) << row.name;
        EXPECT_EQ(rows.ColumnText(0).size(), 19u);  // YYYY-MM-DDTHH:MM:SS
        EXPECT_EQ(rows.ColumnText(1), row.sink);
        EXPECT_EQ(rows.ColumnText(2), row.kind);
        EXPECT_EQ(rows.ColumnText(3), row.name);
        EXPECT_EQ(!rows.ColumnIsNull(4), row.hasValue) << row.name;
        if (row.hasValue) {
            EXPECT_DOUBLE_EQ(rows.ColumnDouble(4), row.value);
        }
        EXPECT_EQ(rows.ColumnText(5), row.parameters);
    }
    // A fourth row would mean that the store's own writes had leaked into the events table.
    EXPECT_FALSE(rows.Step());
    EXPECT_EQ(store.Read("DataLevel")->at("currentLevelId"), 4);
}

TEST_F(EventSinkTest, TheTableKeepsTheNewestTenThousandEvents) {
    {
        // Creates the events table that the raw INSERT below relies on, and takes id 1.
        EventSink old("analytics", folder);
        old.Send("design", "first");
    }
    Database(folder / "save.db")
        .Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10500) "
              "INSERT INTO events(time, sink, kind, name, parameters) "
              "SELECT '', 'analytics', 'design', 'old', '{}' FROM n");
    // Opens a new connection on each call, so it sees what the sink has really written to the
    // file.
    auto count = [this] {
        Database database(folder / "save.db");
        auto rows = database.Prepare("SELECT count(*), min(id), max(id) FROM events");
        rows.Step();
        return std::tuple{rows.ColumnInt(0), rows.ColumnInt(1), rows.ColumnInt(2)};
    };
    EventSink sink("analytics", folder);
    sink.Send("design", "opened");  // trims when it opens the file, before this event
    EXPECT_EQ(count(), std::tuple(10001, 502, 10502));
    // The first send makes 499 with these 498. Rows 502 to 11000 give 10499, still untrimmed; the
    // 500th send adds 11001 and the trim then drops 502 to 1001.
    for (int i = 0; i < 498; ++i) sink.Send("design", "more");
    EXPECT_EQ(std::get<0>(count()), 10499);
    sink.Send("design", "more");  // and after every five hundred events
    EXPECT_EQ(count(), std::tuple(10000, 1002, 11001));
}

TEST_F(EventSinkTest, AnUnwritableFolderLosesTheEventNotTheGame) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path blocked = folder / "file";
    std::fclose(std::fopen(blocked.c_str(), "w"));
    EventSink sink("social", blocked);  // a file where the folder should be
    EXPECT_NO_THROW(sink.Send("app_event", "activate_app"));
}
