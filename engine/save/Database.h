#pragma once

#include "engine/save/SaveError.h"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

// A thin owner of one SQLite connection. Every failure becomes an rt::SaveError
// carrying SQLite's own message, so callers never look at result codes.
class Database {
public:
    // A prepared statement. Parameters are numbered from 1 (SQLite's "?1"),
    // columns of a result row from 0. Keep one that has returned a row short-
    // lived or Reset it: until it is run to the end, reset or destroyed, its
    // read stays open, a COMMIT fails and single writes are not committed.
    class Statement {
    public:
        Statement(Statement&& other) noexcept;
        Statement& operator=(Statement&& other) noexcept;
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        ~Statement();

        template <std::integral I>
        Statement& Bind(int index, I value) { return BindInt(index, static_cast<std::int64_t>(value)); }
        Statement& Bind(int index, double value);
        Statement& Bind(int index, std::string_view value);

        // Runs to the next result row: true while there is one, false once done.
        bool Step();
        bool ColumnIsNull(int column) const;
        std::int64_t ColumnInt(int column) const;
        double ColumnDouble(int column) const;
        std::string ColumnText(int column) const;
        // Makes the statement ready to run again, with its parameters cleared.
        void Reset();

    private:
        friend class Database;
        Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
        Statement& BindInt(int index, std::int64_t value);
        void Check(int result) const;

        sqlite3* db_ = nullptr;
        sqlite3_stmt* stmt_ = nullptr;
    };

    // Opens (creating if needed) and reads the schema once, so a file that is
    // not a database fails here rather than at the first query.
    explicit Database(const std::filesystem::path& file);
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    void Exec(std::string_view sql);
    Statement Prepare(std::string_view sql);

    // Runs body between BEGIN IMMEDIATE and COMMIT; an exception rolls back and
    // propagates. Called inside another transaction, body simply joins it, so
    // the outermost caller decides what is one unit.
    template <class F>
    void Transaction(F&& body) {
        if (InTransaction()) {
            body();
            return;
        }
        Exec("BEGIN IMMEDIATE");
        try {
            body();
            Exec("COMMIT");  // a failed commit (disk full) still leaves the transaction open
        } catch (...) {
            RollBack();
            throw;
        }
    }

    sqlite3* Handle() { return db_; }
    const std::filesystem::path& file() const { return file_; }

private:
    bool InTransaction() const;
    void RollBack() noexcept;
    void Close() noexcept;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

}  // namespace rt
