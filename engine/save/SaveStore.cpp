#include "engine/save/SaveStore.h"

#include "engine/core/Log.h"
#include "engine/save/DateTime.h"
#include "engine/save/JsonDocument.h"
#include "engine/save/StoreSync.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

namespace rt {

namespace {

constexpr std::string_view kUpsert =
    "INSERT INTO records(key, value, updated) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value, updated = excluded.updated";

// A records table of another layout (an older or foreign file) would fail
// every write; it counts as a broken file. Other tables beside it are none of
// the store's business.
void CheckRecordsTable(Database& database, const std::filesystem::path& file) {
    bool found = false, key = false, value = false, updated = false;
    auto columns = database.Prepare("PRAGMA table_info(records)");
    while (columns.Step()) {
        found = true;
        const std::string name = columns.ColumnText(1);
        key = key || (name == "key" && columns.ColumnInt(5) == 1);  // the upsert needs it as the primary key
        value = value || name == "value";
        updated = updated || name == "updated";
    }
    if (found && (!key || !value || !updated))
        throw SaveError("cannot read " + file.string() +
                            ": its records table lacks the columns key (primary key), value and updated",
                        SQLITE_CORRUPT);
}

// Opens the file and checks it is a sound save database, creating the table
// on first use.
Database OpenChecked(const std::filesystem::path& file) {
    Database database(file);
    // SQLite quietly opens a write-protected file for reading only; every
    // save would then fail. Say so now, while the game can still tell.
    if (sqlite3_db_readonly(database.Handle(), "main") == 1)
        throw SaveError("cannot write " + file.string() + ": the file is read-only", SQLITE_READONLY);
    {
        // Reads every page, so damage past the header shows now rather than
        // as a failed save later. (1): the first fault is reason enough.
        auto check = database.Prepare("PRAGMA quick_check(1)");
        std::string verdict = check.Step() ? check.ColumnText(0) : "no answer";
        if (verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            throw SaveError("cannot read " + file.string() + ": damaged (" + verdict + ")", SQLITE_CORRUPT);
        }
    }
    // Checked before anything is written, so a file moved aside is as it was found.
    CheckRecordsTable(database, file);
    StoreSync::Attach(database);
    database.Exec(
        "CREATE TABLE IF NOT EXISTS records("
        "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL, updated TEXT NOT NULL)");
    return database;
}

bool IsBrokenFile(const SaveError& error) {
    return error.code() == SQLITE_NOTADB || error.code() == SQLITE_CORRUPT;
}

std::filesystem::path Sibling(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path sibling = file;
    sibling += suffix;
    return sibling;
}

std::string FileStamp() {
    std::string stamp = DateTime::Now().ToIso();
    std::replace(stamp.begin(), stamp.end(), ':', '-');  // colons trouble some file systems and tools
    return stamp;
}

}  // namespace

Result<SaveStore> SaveStore::Open(const std::filesystem::path& folder) {
    std::optional<Database> database;
    if (Result<void> opened = Database::Attempt([&] { database.emplace(OpenFile(folder / "save.db")); }); !opened)
        return Failure{opened.error()};
    return SaveStore(std::move(*database));
}

Database SaveStore::OpenFile(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) throw SaveError("cannot create save folder " + file.parent_path().string() + ": " + error.message());
    try {
        return OpenChecked(file);
    } catch (const SaveError& failure) {
        // Busy or unwritable is not broken: never throw a good save away for it.
        if (!IsBrokenFile(failure)) throw;
        MoveAside(file, failure.what());
    }
    return OpenChecked(file);
}

void SaveStore::MoveAside(const std::filesystem::path& file, const std::string& reason) {
    const std::string base = ".broken-" + FileStamp();
    std::filesystem::path target = Sibling(file, base);
    for (int n = 1; std::filesystem::exists(target); ++n) target = Sibling(file, base + "-" + std::to_string(n));

    std::error_code error;
    std::filesystem::rename(file, target, error);
    if (error) throw SaveError("cannot move broken save " + file.string() + " aside: " + error.message());
    // The WAL belongs to the broken file: left in place, SQLite would try to
    // replay it into the fresh one. It goes along for whoever inspects it.
    const auto wal = Sibling(file, "-wal");
    if (std::filesystem::exists(wal)) std::filesystem::rename(wal, Sibling(target, "-wal"), error);
    std::filesystem::remove(Sibling(file, "-shm"), error);

    Log::Error("Broken save file, {}; moved it to {} and started a fresh save", reason, target.string());
}

std::optional<std::string> SaveStore::ReadText(std::string_view key) const {
    auto select = database_.Prepare("SELECT value FROM records WHERE key = ?1");
    select.Bind(1, key);
    if (!select.Step()) return std::nullopt;
    return select.ColumnText(0);
}

Result<std::optional<std::string>> SaveStore::CopyAside(std::string_view key) {
    const std::string now = DateTime::Now().ToIso();
    const std::string base = std::string(key) + ".unreadable-" + now;
    std::optional<std::string> copied;
    const Result<void> done = Database::Attempt([&] {
        std::string target = base;
        for (int n = 1; Has(target); ++n) target = base + "-" + std::to_string(n);
        auto copy = database_.Prepare(
            "INSERT INTO records(key, value, updated) SELECT ?2, value, ?3 FROM records WHERE key = ?1");
        copy.Bind(1, key).Bind(2, target).Bind(3, now);
        copy.Step();
        if (sqlite3_changes(database_.Handle()) > 0) copied = std::move(target);
    });
    if (!done) return Failure{done.error()};
    return copied;
}

std::optional<nlohmann::json> SaveStore::Read(std::string_view key) const {
    const std::optional<std::string> text = ReadText(key);
    if (!text) return std::nullopt;
    Result<nlohmann::json> value = JsonDocument::Parse(*text);
    if (!value) {
        Log::Error("Save record \"{}\" in {} is {}; reading it as missing", key, file().string(), value.error());
        return std::nullopt;
    }
    return std::move(value).value();
}

Result<void> SaveStore::Write(std::string_view key, const nlohmann::json& value) {
    // A single statement outside a transaction is a transaction of its own;
    // inside a caller's Transaction it joins that one.
    return Database::Attempt([&] {
        auto upsert = database_.Prepare(kUpsert);
        Put(upsert, key, value, DateTime::Now().ToIso());
    });
}

Result<void> SaveStore::WriteAll(const std::vector<std::pair<std::string, nlohmann::json>>& records) {
    const std::string now = DateTime::Now().ToIso();
    return database_.Transaction([&] {
        auto upsert = database_.Prepare(kUpsert);
        for (const auto& [key, value] : records) Put(upsert, key, value, now);
    });
}

void SaveStore::Put(Database::Statement& upsert, std::string_view key, const nlohmann::json& value,
                    const std::string& now) {
    // Replace rather than throw on a string that is not UTF-8: a save with one
    // odd character beats a save that fails.
    upsert.Bind(1, key).Bind(2, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)).Bind(3, now);
    upsert.Step();
    upsert.Reset();
}

bool SaveStore::Has(std::string_view key) const {
    auto select = database_.Prepare("SELECT 1 FROM records WHERE key = ?1");
    select.Bind(1, key);
    return select.Step();
}

Result<void> SaveStore::Remove(std::string_view key) {
    return Database::Attempt([&] {
        auto remove = database_.Prepare("DELETE FROM records WHERE key = ?1");
        remove.Bind(1, key);
        remove.Step();
    });
}

Result<void> SaveStore::ProveWritable() {
    return database_.Transaction([this] {
        database_.Exec("CREATE TABLE IF NOT EXISTS store_check(id INTEGER PRIMARY KEY, checked TEXT NOT NULL)");
        auto check = database_.Prepare("INSERT OR REPLACE INTO store_check(id, checked) VALUES(1, ?1)");
        check.Bind(1, DateTime::Now().ToIso());
        check.Step();
    });
}

}  // namespace rt
