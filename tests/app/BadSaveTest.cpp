// The shipped program started on a damaged save folder. Where a store can be
// had, the game starts and plays, one log line names the file and the field at
// fault, and whatever could be kept is kept. Where none can be had, one line
// says why and the program ends with exit code 3 before anything is touched.
#include "../game/data/DataTestSupport.h"

#include "engine/save/Database.h"
#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What one run left behind. exitCode stays -1 when the program could not be run or its shell did
// not exit normally, so neither 0 nor 3 matches by accident.
struct Played {
    int exitCode = -1;
    std::vector<std::string> out;  // stdout and stderr, line by line
    int levelLines = 0;

    int Count(const std::string& piece) const {
        int n = 0;
        for (const std::string& line : out) n += line.find(piece) != std::string::npos ? 1 : 0;
        return n;
    }
};

// Returns only after the program has ended, so callers may look into the save folder at once. 2>&1
// puts the log lines among the level lines. The quotes allow spaces in the path, but no single
// quote.
Played PlayOneLevel(const fs::path& saveDir) {
    const std::string command = std::string(CROWDRUN_BINARY) +
                                " --headless --autoplay --levels 1 --seed 1 --save-dir '" + saveDir.string() + "' 2>&1";
    Played run;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    char buffer[1024];
    // fgets takes at most 1023 characters at a time, so a longer line would arrive as several
    // entries and its pieces might no longer be found together.
    while (fgets(buffer, sizeof buffer, out)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        // A backward search from position 0 can match only at the start of the line.
        run.levelLines += line.rfind("level ", 0) == 0 ? 1 : 0;
        run.out.push_back(std::move(line));
    }
    // pclose waits for the end and gives a wait status, not the exit code: on Linux exit code 3
    // arrives as 768 and has to be unpacked.
    const int status = pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Looks only at the folder's direct entries. SQLite's write-ahead log may stand under the same
// prefix and is skipped, since callers want the database itself. An empty path means nothing was
// moved, and Contents then gives an empty string.
fs::path MovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("save.db.broken-") && !name.ends_with("-wal")) return entry.path();
    }
    return {};
}

// The text kept under "<key>.unreadable-<time>", empty if none.
std::string KeptAside(const fs::path& folder, const std::string& key) {
    rt::SaveStore store = *rt::SaveStore::Open(folder);
    auto select = store.database().Prepare("SELECT value FROM records WHERE key LIKE ?1");
    select.Bind(1, key + ".unreadable-%");
    return select.Step() ? select.ColumnText(0) : std::string();
}

// Gold is entry 1 of the wallet's list. Without a wallet record the answer is -1, which fails each
// comparison made here. Reading 64 bits shows a sum beyond 2147483647 as it is.
std::int64_t StoredGold(const fs::path& folder) {
    const auto wallet = rt::SaveStore::Open(folder)->Read("DataCurrency");
    return wallet ? (*wallet)["dataList"][1].get<std::int64_t>() : -1;
}

// Puts the text into the records table by SQL, so it need not be valid JSON. Opening the store
// comes first because the folder is still empty and the insert needs the table.
void StoreText(const fs::path& folder, const std::string& key, const std::string& text) {
    rt::SaveStore store = *rt::SaveStore::Open(folder);
    auto insert = store.database().Prepare("INSERT INTO records(key, value, updated) VALUES(?1, ?2, '')");
    insert.Bind(1, key).Bind(2, text);
    insert.Step();
}

void Sql(const fs::path& folder, const std::string& sql) { rt::Database(folder / "save.db").Exec(sql); }

}  // namespace

TEST(BadSave, EachDamageEndsInAStartedGameWithOneLineNamingFileAndFieldAndKeepsWhatItCan) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        std::vector<std::string> line;  // the pieces of one log line; empty when nothing is wrong enough to say
        int saveLines;                  // all lines about the save: the reader's own, if any, and that one
        std::function<void(const fs::path&)> kept;
    };
    const std::string notJson = R"({"currentLevelId": 7, "highestLevelId")";
    // An empty file would count as a new SQLite database, so the file needs content that does not
    // begin with SQLite's header.
    const std::string garbage = std::string(3000, '{') + " not a database";
    const std::vector<Case> cases = {
        {"the file is not a database",
         [&](const fs::path& f) { std::ofstream(f / "save.db") << garbage; },
         {"Broken save file", "save.db", "not a database"}, 1,
         [&](const fs::path& f) { EXPECT_EQ(Contents(MovedAside(f)), garbage); }},
        {"the records table lacks a column",
         [](const fs::path& f) {
             // The table is made without the updated column that StoreText fills, yet the file is
             // a readable database, so the row can be fetched from it once it is moved aside.
             Sql(f, "CREATE TABLE records(key TEXT PRIMARY KEY, value TEXT);"
                    "INSERT INTO records VALUES('DataCurrency', '{\"dataList\":[0,900,0,0]}')");
         },
         {"Broken save file", "save.db", "records table lacks the columns"}, 1,
         [](const fs::path& f) {
             rt::Database aside(MovedAside(f));
             auto row = aside.Prepare("SELECT value FROM records WHERE key = 'DataCurrency'");
             // A failed ASSERT leaves only this lambda; the cases after it still run.
             ASSERT_TRUE(row.Step());
             EXPECT_EQ(row.ColumnText(0), "{\"dataList\":[0,900,0,0]}");
         }},
        {"a record is not valid JSON",
         [&](const fs::path& f) { StoreText(f, "DataLevel", notJson); },
         {"\"DataLevel\"", "save.db", "not valid JSON", "kept under \"DataLevel.unreadable-"}, 1,
         [&](const fs::path& f) { EXPECT_EQ(KeptAside(f, "DataLevel"), notJson); }},
        {"a record is a bare number",
         [](const fs::path& f) { StoreText(f, "DataPlayer", "42"); },
         {"\"DataPlayer\"", "save.db", "kept under \"DataPlayer.unreadable-"}, 2,
         [](const fs::path& f) { EXPECT_EQ(KeptAside(f, "DataPlayer"), "42"); }},
        {"one amount of the wallet is a string",
         [](const fs::path& f) { StoreText(f, "DataCurrency", R"({"dataList":[0,34563,"7",12]})"); },
         {"\"DataCurrency\"", "\"dataList[2]\""}, 1,
         [](const fs::path& f) {
             // At least, not exactly: the level played may add gold to the 34563. Entry 3 must
             // still be 12, so the bad entry 2 costs neither of its neighbours.
             EXPECT_GE(StoredGold(f), 34563);
             EXPECT_EQ((*rt::SaveStore::Open(f)->Read("DataCurrency"))["dataList"][3], 12);
         }},
        {"the wallet's list is not a list",
         [](const fs::path& f) { StoreText(f, "DataCurrency", R"({"dataList":"lots"})"); },
         {"\"DataCurrency\"", "save.db", "kept under \"DataCurrency.unreadable-"}, 2,
         [](const fs::path& f) { EXPECT_EQ(KeptAside(f, "DataCurrency"), R"({"dataList":"lots"})"); }},
        {"the wallet is full",
         [](const fs::path& f) { StoreText(f, "DataCurrency", R"({"dataList":[0,2147483647,0,0]})"); },
         {}, 0,
         [](const fs::path& f) { EXPECT_EQ(StoredGold(f), 2147483647) << "a full wallet stays full"; }},
        {"the events table has grown without end",
         [](const fs::path& f) {
             // The recursive query counts from 1 to 30000 and inserts one row for each, which get
             // the ids 1 to 30000 in the new table.
             Sql(f, "CREATE TABLE events(id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, "
                    "sink TEXT NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL, value REAL, parameters TEXT NOT NULL);"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
                    "INSERT INTO events(time, sink, kind, name, parameters) "
                    "SELECT '', 'old', 'design', 'e', '{}' FROM n");
         },
         {}, 0,
         [](const fs::path& f) {
             rt::Database database(f / "save.db");
             auto count = database.Prepare("SELECT count(*), min(id) FROM events");
             ASSERT_TRUE(count.Step());
             // Of ids 1 to 30000 the newest ten thousand are 20001 to 30000, hence the lower bound
             // on min(id). The other 500 rows are room for what the run itself records.
             EXPECT_LE(count.ColumnInt(0), 10500) << "the newest ten thousand and this run's own";
             EXPECT_GT(count.ColumnInt(1), 20000) << "the oldest went first";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder save;
        c.damage(save.path());
        const Played run = PlayOneLevel(save.path());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.levelLines, 1) << "the game starts and plays";
        // With no pieces to look for, every output line would match, so a case that expects
        // silence is checked by saveLines alone.
        if (!c.line.empty()) {
            int matching = 0;
            for (const std::string& line : run.out) {
                bool all = true;
                for (const std::string& piece : c.line) all = all && line.find(piece) != std::string::npos;
                matching += all ? 1 : 0;
            }
            EXPECT_EQ(matching, 1) << "one line naming " << c.line.front();
        }
        // This also bounds lines that lack the pieces: the bare number expects 2 lines about the
        // save, though only one may carry all its pieces.
        EXPECT_EQ(run.Count("Save record") + run.Count("Broken save file"), c.saveLines)
            << "no more lines than the fault needs";
        c.kept(save.path());
    }
}

TEST(BadSave, WhereNoStoreCanBeHadOneLineSaysWhyAndTheProgramEndsWithExitCodeThree) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> damage;  // returns the --save-dir to use
    };
    const std::vector<Case> cases = {
        {"the save folder is a file",
         [](const fs::path& f) {
             std::ofstream(f / "folder") << "a file";
             return f / "folder";
         }},
        {"save.db is a folder",
         [](const fs::path& f) {
             fs::create_directories(f / "save.db" / "inside");
             return f;
         }},
        {"the save folder sits under a file",
         [](const fs::path& f) {
             // A regular file in the middle of the path: no folder can be created below it.
             std::ofstream(f / "file") << "x";
             return f / "file" / "crowdrun";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const fs::path saveDir = c.damage(root.path());
        const Played run = PlayOneLevel(saveDir);
        EXPECT_EQ(run.exitCode, 3);
        // out[0] is read next, so the count must hold first. A single line also means that no
        // level line was printed.
        ASSERT_EQ(run.out.size(), 1u);
        EXPECT_NE(run.out[0].find("no save store can be opened"), std::string::npos) << run.out[0];
        EXPECT_NE(run.out[0].find(root.path().string()), std::string::npos) << run.out[0];
        EXPECT_EQ(MovedAside(root.path()), fs::path()) << "nothing of the player's is moved";
    }
}
