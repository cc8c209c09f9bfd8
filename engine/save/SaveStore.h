#pragma once

#include "engine/save/Database.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// The game's progress: JSON records by string key in one SQLite file,
// folder/"save.db", table records(key, value, updated). Every write is one
// transaction, so a record is either the old one or the new one, never half.
//
// Opening never fails on a bad file: one that is not a database or does not
// pass SQLite's check is moved aside (save.db.broken-<time>) with one error
// line, and a fresh store takes its place, so the game still starts; so is
// one whose records table has another layout. A folder or file that cannot be
// written at all (read-only, a file where the folder should be, a folder where
// the file should be) is a failure saying why; so is every write that does
// not land.
class SaveStore {
public:
    static Result<SaveStore> Open(const std::filesystem::path& folder);

    // Nothing for a key never written; also nothing, with a log line naming the
    // key, for a stored value that is not valid JSON.
    std::optional<nlohmann::json> Read(std::string_view key) const;
    // The stored text as it is, valid JSON or not; nothing for a key never written.
    std::optional<std::string> ReadText(std::string_view key) const;
    // Copies the stored text of `key`, unread, to a key of its own
    // ("DataLevel.unreadable-<time>"), so that a record about to be replaced
    // by defaults can still be inspected or mended. The new key, or nothing
    // if `key` holds no record.
    Result<std::optional<std::string>> CopyAside(std::string_view key);
    Result<void> Write(std::string_view key, const nlohmann::json& value);
    // All records in one transaction: all of them land or none does.
    Result<void> WriteAll(const std::vector<std::pair<std::string, nlohmann::json>>& records);
    bool Has(std::string_view key) const;
    // Commits a small write beside the records (table store_check), so that
    // a store that opens but cannot take a write (a full disk) shows now
    // rather than at the first save.
    Result<void> ProveWritable();
    Result<void> Remove(std::string_view key);

    // The same connection, for other tables kept beside the records.
    Database& database() { return database_; }
    const std::filesystem::path& file() const { return database_.file(); }

private:
    explicit SaveStore(Database database) : database_(std::move(database)) {}
    static Database OpenFile(const std::filesystem::path& file);
    static void MoveAside(const std::filesystem::path& file, const std::string& reason);
    static void Put(Database::Statement& upsert, std::string_view key, const nlohmann::json& value,
                    const std::string& now);

    // Reading prepares statements on the connection, which changes no stored
    // data; hence mutable, so that reads can stay const.
    mutable Database database_;
};

}  // namespace rt
