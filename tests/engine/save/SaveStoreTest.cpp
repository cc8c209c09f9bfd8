/*
 * Exercises the SQLite-backed save store against real files in temporary folders: writing,
 * transactions, recovery from damage and the sudden death of the process. Two kinds of trouble are
 * kept apart. A file that can be opened but not used is moved aside and replaced, whereas one that
 * cannot be written makes Open fail and is left in place. Several tests go past the store and use
 * its database directly, to plant text that Write would not produce or to look at columns it does
 * not return.
 */
#include "engine/save/DateTime.h"
#include "engine/save/SaveStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> BrokenFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The write-ahead log may be moved along with its database; leaving it out makes one
        // broken store count once.
        if (name.starts_with("save.db.broken-") && !name.ends_with("-wal")) found.push_back(entry.path());
    }
    return found;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators copy the raw bytes, whitespace included. A file that cannot be
    // opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

// A real save database whose pages past the header are overwritten.
void WriteDamagedDatabase(const fs::path& folder) {
    {
        rt::SaveStore store = *rt::SaveStore::Open(folder);
        // The values alone come to 200 * 500 = 100000 bytes, more than the 4096 + 65536 = 69632 at
        // which the overwriting below ends, so the damage falls on real pages.
        for (int i = 0; i < 200; ++i) EXPECT_TRUE(store.Write("key" + std::to_string(i), std::string(500, 'x')));
    }  // closing checkpoints the WAL into save.db
    // Opening for both reading and writing keeps the existing content; writing alone would empty
    // the file.
    std::fstream file(folder / "save.db", std::ios::in | std::ios::out | std::ios::binary);
    // The start of the file stays intact, so it still looks like a SQLite database and the damage
    // must be found further in.
    file.seekp(4096);
    file << std::string(64 * 1024, '\xAB');
}

}  // namespace

TEST(SaveStore, WritesReplaceAndWriteAllLandTogether) {
    TempFolder folder;
    rt::SaveStore store = *rt::SaveStore::Open(folder.path());
    EXPECT_EQ(store.file(), folder.path() / "save.db");
    {
        // The block ends the life of this statement before the writes begin.
        auto journal = store.database().Prepare("PRAGMA journal_mode");
        ASSERT_TRUE(journal.Step());
        EXPECT_EQ(journal.ColumnText(0), "wal");
    }
    EXPECT_TRUE(store.Write("DataUser", {{"isMusicOn", true}}));
    EXPECT_TRUE(store.Write("DataUser", {{"isMusicOn", false}}));
    EXPECT_TRUE(store.WriteAll({{"DataLevel", {{"currentLevelId", 4}}}, {"RATED", true}}));

    EXPECT_EQ(*store.Read("DataUser"), nlohmann::json({{"isMusicOn", false}}));
    EXPECT_EQ(*store.Read("DataLevel"), nlohmann::json({{"currentLevelId", 4}}));
    EXPECT_TRUE(store.Has("RATED"));
    // The time stamp is read with plain SQL and must be in the text form that DateTime accepts.
    auto updated = store.database().Prepare("SELECT updated FROM records WHERE key = 'RATED'");
    ASSERT_TRUE(updated.Step());
    EXPECT_TRUE(rt::DateTime::FromIso(updated.ColumnText(0)));
}

TEST(SaveStore, AFailedTransactionLeavesNoWriteBehind) {
    TempFolder folder;
    rt::SaveStore store = *rt::SaveStore::Open(folder.path());
    // In nlohmann::json braces, a list of pairs that start with a string becomes an object, while
    // {0, 10} becomes an array.
    EXPECT_TRUE(store.Write("DataCurrency", {{"dataList", {0, 10}}}));
    // Both writes report success inside the transaction, yet the exception must undo the replaced
    // record as well as the new one, and still reach the caller.
    EXPECT_THROW((void)store.database().Transaction([&] {
        EXPECT_TRUE(store.Write("DataCurrency", {{"dataList", {0, 99}}}));
        EXPECT_TRUE(store.Write("DataShop", {{"openCount", 1}}));
        throw std::runtime_error("quit mid-save");
    }),
                 std::runtime_error);
    EXPECT_EQ(*store.Read("DataCurrency"), nlohmann::json({{"dataList", {0, 10}}}));
    EXPECT_FALSE(store.Has("DataShop"));
}

TEST(SaveStore, ABrokenFileIsMovedAsideAndReplacedByAFreshStore) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> breakIt;
    };
    const Case cases[] = {
        {"not a database",
         [](const fs::path& folder) {
             std::ofstream(folder / "save.db") << std::string(2000, '{') << "these are not the pages you want";
         }},
        {"damaged database", WriteDamagedDatabase},
        // A records table of another layout would fail every write.
        {"records without updated",
         [](const fs::path& folder) {
             // The temporary database closes at the end of the statement, before the store opens
             // the same file.
             rt::Database(folder / "save.db").Exec("CREATE TABLE records(key TEXT PRIMARY KEY, value TEXT)");
         }},
        {"records keyed by row",
         [](const fs::path& folder) {
             // All three column names are right here and only the primary key is lacking, so
             // comparing names would not be enough to notice it.
             rt::Database(folder / "save.db").Exec("CREATE TABLE records(key TEXT, value TEXT, updated TEXT)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.breakIt(folder.path());
        // Taken before the store opens the file, to prove below that moving it aside keeps every
        // byte.
        const std::string before = Contents(folder.path() / "save.db");

        // Capturing starts after the breaking, so only what opening the store says is counted.
        LogCapture log;
        rt::SaveStore store = *rt::SaveStore::Open(folder.path());
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find((folder.path() / "save.db").string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("moved"), std::string::npos) << lines[0];

        const auto broken = BrokenFiles(folder.path());
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_EQ(Contents(broken[0]), before);
        // The damaged database did hold "key1", so finding it here would mean old content had
        // leaked into the fresh store.
        EXPECT_FALSE(store.Has("key1"));
        EXPECT_TRUE(store.Write("DataLevel", {{"currentLevelId", 2}}));
        // A second store on the same file must see the write while the first is still open.
        EXPECT_EQ(rt::SaveStore::Open(folder.path())->Read("DataLevel")->at("currentLevelId"), 2);
        EXPECT_EQ(log.Lines().size(), 1u);  // the fresh store opens quietly
    }
}

TEST(SaveStore, OtherTablesBesideTheRecordsAreLeftAlone) {
    TempFolder folder;
    // A valid database without a records table is not broken: the store has to add its own table
    // and neither move the file nor log anything.
    rt::Database(folder.path() / "save.db").Exec("CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT)");
    LogCapture log;
    rt::SaveStore store = *rt::SaveStore::Open(folder.path());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(BrokenFiles(folder.path()).empty());
    EXPECT_TRUE(store.Write("DataLevel", {{"currentLevelId", 2}}));
    EXPECT_EQ(store.Read("DataLevel")->at("currentLevelId"), 2);
}

TEST(SaveStore, AFileThatCannotBeWrittenFailsToOpenAndStaysWhereItIs) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> make;  // the folder handed to the store
    };
    // Each entry prepares a root folder and returns the path to open, which in the first case is
    // itself a file, so no save.db can be made beneath it.
    const Case cases[] = {
        {"the folder is a file",
         [](const fs::path& root) {
             std::ofstream(root / "folder") << "x";
             return root / "folder";
         }},
        {"save.db is a folder",
         [](const fs::path& root) {
             fs::create_directories(root / "save.db");
             return root;
         }},
        {"a read-only file",
         [](const fs::path& root) {
             // The store is a temporary and closes before the permissions change, so the later
             // Open meets a finished, valid file.
             EXPECT_TRUE(rt::SaveStore::Open(root)->Write("DataLevel", {{"currentLevelId", 9}}));
             fs::permissions(root / "save.db", fs::perms::owner_read | fs::perms::group_read);
             return root;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const fs::path folder = c.make(root.path());
        if (std::string(c.name) == "a read-only file" && geteuid() == 0) continue;  // root writes it anyway
        EXPECT_FALSE(rt::SaveStore::Open(folder));
        // Failing to open says nothing about the content, so a file that may hold good progress
        // must not be renamed.
        EXPECT_TRUE(BrokenFiles(root.path()).empty());
    }
}

TEST(SaveStore, ARecordCopiedAsideKeepsItsTextUnderAKeyOfItsOwn) {
    TempFolder folder;
    rt::SaveStore store = *rt::SaveStore::Open(folder.path());
    // Plain SQL plants JSON that breaks off before its closing brace, which Write could not
    // produce from a JSON value.
    store.database().Exec("INSERT INTO records VALUES ('DataPlayer', '{\"healthLevel\": 3', '')");
    const auto copiedFirst = store.CopyAside("DataPlayer");
    // Copying twice in a row must give two keys, so the second copy cannot overwrite the first.
    const auto copiedSecond = store.CopyAside("DataPlayer");
    ASSERT_TRUE(copiedFirst && copiedSecond);
    // There are two layers: the outer one says whether the copying worked, the inner one holds the
    // new key and is empty when there was no record to copy.
    const std::optional<std::string>& first = *copiedFirst;
    const std::optional<std::string>& second = *copiedSecond;
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->starts_with("DataPlayer.unreadable-")) << *first;
    EXPECT_NE(*first, *second);
    EXPECT_EQ(*store.ReadText(*first), "{\"healthLevel\": 3");
    EXPECT_EQ(*store.ReadText(*second), "{\"healthLevel\": 3");
    const auto nothing = store.CopyAside("DataLevel");
    ASSERT_TRUE(nothing);
    EXPECT_FALSE(*nothing) << "nothing to copy";
}

TEST(SaveStore, AValueThatIsNotJsonReadsAsMissing) {
    TempFolder folder;
    rt::SaveStore store = *rt::SaveStore::Open(folder.path());
    store.database().Exec("INSERT INTO records VALUES ('DataPlayer', '{\"healthLevel\": 3', '')");

    LogCapture log;
    // Unreadable text must count as missing and not throw, with a single log line naming the key.
    EXPECT_FALSE(store.Read("DataPlayer"));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"DataPlayer\""), std::string::npos) << lines[0];
}

TEST(SaveStore, ARecordSurvivesTheProcessBeingKilledRightAfterWrite) {
    TempFolder folder;
    // The store is opened only after the fork, inside the child, because a SQLite connection must
    // not be carried across one. The parent opens its own after the child has died.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rt::SaveStore store = *rt::SaveStore::Open(folder.path());
        EXPECT_TRUE(store.Write("DataLevel", {{"currentLevelId", 12}}));
        EXPECT_TRUE(store.WriteAll({{"DataCurrency", {{"dataList", {0, 345}}}}}));
        raise(SIGKILL);  // no destructor, no close, no checkpoint
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child died by the signal and did not exit normally, which could have
    // closed the store and defeated the test.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // Opening has to recover what the child had committed to the write-ahead log but never moved
    // into save.db.
    const rt::SaveStore store = *rt::SaveStore::Open(folder.path());
    ASSERT_TRUE(store.Has("DataLevel"));
    EXPECT_EQ(store.Read("DataLevel")->at("currentLevelId"), 12);
    ASSERT_TRUE(store.Has("DataCurrency"));
    EXPECT_EQ(store.Read("DataCurrency")->at("dataList")[1], 345);
}
