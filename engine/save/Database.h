#pragma once

#include "engine/core/Result.h"
#include "engine/save/SaveError.h"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

// A thin owner of one SQLite connection. Every failure of a call below throws
// an rt::SaveError carrying SQLite's own message, so callers never look at
// result codes; code outside the save layer makes those calls only inside
// Attempt or Transaction, which turn the failure into a Result, so no
// exception leaves the save layer.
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

    // Runs body; a SaveError thrown by a call of this class inside it becomes
    // the failure returned. Any other exception is a fault of the program and
    // passes.
    template <class F>
    static Result<void> Attempt(F&& body) {
        try {
            body();
            return {};
        } catch (const SaveError& failure) {
            return Failure{failure.what()};
        }
    }

    // Runs body between BEGIN IMMEDIATE and COMMIT. A failure inside it (a
    // SaveError, or a failed Result when body returns one) rolls back and is
    // returned; any other exception rolls back and passes. Called inside
    // another transaction, body simply joins it and a failure goes on to the
    // outermost, so the outermost caller decides what is one unit.
    template <class F>
    Result<void> Transaction(F&& body) {
        if (InTransaction()) {
            RunThrowing(body);
            return {};
        }
        return Attempt([&] {
            Exec("BEGIN IMMEDIATE");
            try {
                RunThrowing(body);
                Exec("COMMIT");  // a failed commit (disk full) still leaves the transaction open
            } catch (...) {
                RollBack();
                throw;
            }
        });
    }

    sqlite3* Handle() { return db_; }
    const std::filesystem::path& file() const { return file_; }

private:
    template <class F>
    static void RunThrowing(F& body) {
        if constexpr (std::is_same_v<std::invoke_result_t<F&>, Result<void>>) {
            if (const Result<void> done = body(); !done) throw SaveError(done.error());
        } else {
            body();
        }
    }

    bool InTransaction() const;
    void RollBack() noexcept;
    void Close() noexcept;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

}  // namespace rt
