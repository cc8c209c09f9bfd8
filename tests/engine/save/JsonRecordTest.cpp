/*
 * Checks how records become JSON and come back, both directly and through a save store on disk. A
 * record lists its fields in ToJson and FromJson; the writer and reader go through lists, maps and
 * nested records from there. Reading is forgiving: a value that does not fit leaves its default,
 * or drops its map entry, and is named in the log. The last test covers the insertion-ordered map
 * that the records rely on.
 */
#include "engine/save/JsonReader.h"
#include "engine/save/JsonWriter.h"
#include "engine/save/SaveStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Enum values are stored as their numbers, so a changed number would give saved data another
// meaning. The gap before 101 shows that values need not be consecutive.
enum class Kind : std::int32_t { None = 0, Cap = 1, Crown = 2, Cape = 101 };

struct Day {
    std::int32_t id = 0;
    bool canClaim = true;

    // The keys here and in FromJson must match exactly; a key spelled differently on one side
    // would read as a missing field.
    void ToJson(rt::JsonWriter& w) const {
        w.Field("id", id);
        w.Field("canClaim", canClaim);
    }
    void FromJson(const rt::JsonReader& r) {
        r.Field("id", id);
        r.Field("canClaim", canClaim);
    }
    bool operator==(const Day&) const = default;
};

// Every shape a save record uses, with a default that differs from the
// sample values below so that "kept its default" is visible.
struct Progress {
    Kind current = Kind::None;
    std::int32_t openCount = 0;
    std::string name = "fresh";
    std::vector<std::int32_t> amounts;
    std::vector<Day> days;
    rt::OrderedMap<Kind, float> unlocked;
    rt::DateTime lastClaim;

    void ToJson(rt::JsonWriter& w) const {
        w.Field("current", current);
        w.Field("openCount", openCount);
        w.Field("name", name);
        w.Field("amounts", amounts);
        w.Field("days", days);
        w.Field("unlocked", unlocked);
        w.Field("lastClaim", lastClaim);
    }
    // Each call leaves its member as it was when the stored value cannot be used, so the values
    // held before reading serve as the defaults.
    void FromJson(const rt::JsonReader& r) {
        r.Field("current", current);
        r.Field("openCount", openCount);
        r.Field("name", name);
        r.Field("amounts", amounts);
        r.Field("days", days);
        r.Field("unlocked", unlocked);
        r.Field("lastClaim", lastClaim);
    }
    // Compares all members, so a field added to the record but forgotten in ToJson or FromJson
    // makes the round trip fail as soon as Sample() gives it a value other than its default.
    bool operator==(const Progress&) const = default;
};

Progress Sample() {
    Progress p;
    p.current = Kind::Cape;
    p.openCount = 7;
    p.name = "player";
    p.amounts = {0, 1250, 3};
    p.days = {{1, false}, {2, true}};
    // Deliberately not in key order: the order of insertion is what must come back.
    p.unlocked.Insert(Kind::Cape, 0.25f);
    p.unlocked.Insert(Kind::Cap, 1.0f);
    p.unlocked.Insert(Kind::Crown, 0.0f);
    p.lastClaim = rt::DateTime(2024, 5, 17, 23, 59, 30);
    return p;
}

Progress ReadProgress(const nlohmann::json& json) {
    // Reading into a fresh record makes any field that was not read show its default. The name
    // passed on the next line is the one expected in log lines.
    Progress p;
    p.FromJson(rt::JsonReader(json, "Progress"));
    return p;
}

}  // namespace

TEST(JsonRecord, RoundTripsThroughAReopenedStore) {
    TempFolder folder;
    LogCapture log;
    // The store is a temporary that closes at the end of this statement, so the read below has to
    // come from disk.
    EXPECT_TRUE(rt::SaveStore::Open(folder.path())->Write("Progress", rt::JsonWriter::ToValue(Sample())));

    const rt::SaveStore reopened = *rt::SaveStore::Open(folder.path());
    const auto stored = reopened.Read("Progress");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["lastClaim"], "2024-05-17T23:59:30");
    // The map is stored as a list of pairs because a plain nlohmann::json object sorts its keys
    // and would lose the insertion order.
    EXPECT_EQ((*stored)["unlocked"], nlohmann::json::parse("[[101, 0.25], [1, 1.0], [2, 0.0]]"));
    const Progress read = ReadProgress(*stored);
    EXPECT_EQ(read, Sample());
    std::vector<Kind> order;
    // Walking the map checks the order directly, whatever the comparison of two maps takes into
    // account.
    for (const auto& [kind, fraction] : read.unlocked) order.push_back(kind);
    EXPECT_EQ(order, (std::vector<Kind>{Kind::Cape, Kind::Cap, Kind::Crown}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonRecord, MissingKeyReadsAsNothing) {
    TempFolder folder;
    rt::SaveStore store = *rt::SaveStore::Open(folder.path());
    EXPECT_FALSE(store.Read("DataLevel"));
    EXPECT_FALSE(store.Has("DataLevel"));

    EXPECT_TRUE(store.Write("DataLevel", {{"currentLevelId", 3}}));
    EXPECT_TRUE(store.Remove("DataLevel"));
    EXPECT_FALSE(store.Read("DataLevel"));
}

TEST(JsonRecord, ABadFieldKeepsItsDefaultAndIsNamedInOneLogLine) {
    struct Case {
        const char* field;  // as it appears in the log line
        std::function<void(nlohmann::json&)> damage;
        std::function<void(Progress&)> expectDefault;
    };
    // Each case damages one stored value and says how the record should then differ from the
    // sample. 5'000'000'000 is above the 32-bit limit of 2147483647, and 2.5 must be refused, not
    // cut to 2. Indexes into "unlocked" follow insertion order: 0 is Cape, 1 is Cap and 2 is
    // Crown.
    const Case cases[] = {
        {"name", [](auto& j) { j.erase("name"); }, [](Progress& p) { p.name = "fresh"; }},
        {"current", [](auto& j) { j["current"] = "Cape"; }, [](Progress& p) { p.current = Kind::None; }},
        {"openCount", [](auto& j) { j["openCount"] = 5'000'000'000; }, [](Progress& p) { p.openCount = 0; }},
        {"openCount", [](auto& j) { j["openCount"] = 2.5; }, [](Progress& p) { p.openCount = 0; }},
        {"lastClaim", [](auto& j) { j["lastClaim"] = "yesterday"; }, [](Progress& p) { p.lastClaim = {}; }},
        // One bad element costs only itself: a list keeps its place at the
        // default (the wallet's amounts are read by position), a dictionary
        // leaves the entry out ...
        {"amounts[1]", [](auto& j) { j["amounts"][1] = nullptr; }, [](Progress& p) { p.amounts[1] = 0; }},
        {"amounts[0]", [](auto& j) { j["amounts"][0] = "34563"; }, [](Progress& p) { p.amounts[0] = 0; }},
        {"unlocked[0]", [](auto& j) { j["unlocked"][0][1] = "half"; },
         [](Progress& p) { p.unlocked.Erase(Kind::Cape); }},
        {"unlocked[2]", [](auto& j) { j["unlocked"][2] = 7; }, [](Progress& p) { p.unlocked.Erase(Kind::Crown); }},
        {"unlocked[1]", [](auto& j) { j["unlocked"][1][0] = "Cap"; }, [](Progress& p) { p.unlocked.Erase(Kind::Cap); }},
        // Beyond a float: it would read as infinity and be saved as null.
        {"unlocked[1]", [](auto& j) { j["unlocked"][1][1] = 1e39; }, [](Progress& p) { p.unlocked.Erase(Kind::Cap); }},
        // ... while a nested record keeps reading field by field.
        {"days[1].canClaim", [](auto& j) { j["days"][1]["canClaim"] = 1; }, [](Progress& p) { p.days[1].canClaim = true; }},
        {"days[0].id", [](auto& j) { j["days"][0].erase("id"); }, [](Progress& p) { p.days[0].id = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        nlohmann::json json = rt::JsonWriter::ToValue(Sample());
        c.damage(json);
        // Starting from the full sample and resetting a single value means the comparison also
        // proves that all other fields survived.
        Progress expected = Sample();
        c.expectDefault(expected);

        LogCapture log;
        EXPECT_EQ(ReadProgress(json), expected);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("\"Progress\""), std::string::npos) << lines[0];
        // The quotes are part of the search, so the log must give the exact path and not a longer
        // one that contains it.
        EXPECT_NE(lines[0].find(std::string("\"") + c.field + "\""), std::string::npos) << lines[0];
    }
}

TEST(JsonRecord, BareValuesUnderTheirOwnKeys) {
    bool rated = false;
    EXPECT_TRUE(rt::JsonReader::ReadValue(rt::JsonWriter::ToValue(true), "RATED", rated));
    EXPECT_TRUE(rated);

    std::vector<int> amounts{1, 2};
    {
        LogCapture log;
        // A list counts as read even when an element is bad. The old {1, 2} is replaced entirely:
        // 5 is taken, and true, which is not a number, becomes 0 and does not leave the former 2
        // in place.
        EXPECT_TRUE(rt::JsonReader::ReadValue(nlohmann::json::parse("[5, true]"), "Amounts", amounts));
        EXPECT_EQ(amounts, (std::vector<int>{5, 0}));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("\"Amounts\": element \"[1]\""), std::string::npos);
    }

    rt::DateTime first;
    LogCapture log;
    // A single value has no part to save, so the call returns false and the date stays at its zero
    // default.
    EXPECT_FALSE(rt::JsonReader::ReadValue(nlohmann::json("soon"), "FIRST_TIME_ON_THE_GAME", first));
    EXPECT_TRUE(first.IsZero());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("FIRST_TIME_ON_THE_GAME"), std::string::npos);
}

TEST(OrderedMap, KeepsInsertionOrderThroughEdits) {
    // Traced by keys: Crown, None becomes Crown, None, Cape; erasing Crown leaves None, Cape;
    // adding it again gives None, Cape, Crown. Assigning to None changes its value but not its
    // place.
    rt::OrderedMap<Kind, int> map{{Kind::Crown, 1}, {Kind::None, 2}};
    map[Kind::Cape] = 3;                        // a new key goes last
    EXPECT_FALSE(map.Insert(Kind::Crown, 9));   // an existing one keeps value and place
    map[Kind::None] = 4;
    EXPECT_TRUE(map.Erase(Kind::Crown));
    EXPECT_FALSE(map.Erase(Kind::Crown));
    map[Kind::Crown] = 5;                       // back in, now at the end
    EXPECT_EQ(map, (rt::OrderedMap<Kind, int>{{Kind::None, 4}, {Kind::Cape, 3}, {Kind::Crown, 5}}));
    ASSERT_TRUE(map.Find(Kind::Cape));
    EXPECT_EQ(*map.Find(Kind::Cape), 3);
    EXPECT_FALSE(map.Contains(Kind::Cap));
    EXPECT_EQ(map.size(), 3u);
}
