#include "engine/save/Database.h"

#include <sqlite3.h>

#include <utility>

namespace rt {

namespace {

std::string Message(sqlite3* db, std::string_view what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

}  // namespace

Database::Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

Database::Statement& Database::Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

Database::Statement::~Statement() { sqlite3_finalize(stmt_); }

void Database::Statement::Check(int result) const {
    if (result != SQLITE_OK) throw SaveError(Message(db_, sqlite3_sql(stmt_)), result & 0xff);
}

Database::Statement& Database::Statement::BindInt(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Database::Statement& Database::Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

Database::Statement& Database::Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT: SQLite copies the text, so the caller's buffer may go away.
    Check(sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

bool Database::Statement::Step() {
    const int result = sqlite3_step(stmt_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw SaveError(Message(db_, sqlite3_sql(stmt_)), result & 0xff);
}

bool Database::Statement::ColumnIsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t Database::Statement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double Database::Statement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Database::Statement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The byte count is asked after the text, as SQLite's docs require.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

void Database::Statement::Reset() {
    sqlite3_reset(stmt_);  // its result repeats the last Step's error, already reported there
    sqlite3_clear_bindings(stmt_);
}

Database::Database(const std::filesystem::path& file) : file_(file) {
    const int result = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        const std::string message = Message(db_, "cannot open " + file.string());
        Close();
        throw SaveError(message, result & 0xff);
    }
    // Another connection (a second store on the same folder) may hold the write
    // lock for a moment; wait for it instead of failing at once.
    sqlite3_busy_timeout(db_, 2000);
    const int check = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (check != SQLITE_OK) {
        const std::string message = Message(db_, "cannot read " + file.string());
        Close();
        throw SaveError(message, check & 0xff);
    }
}

Database::Database(Database&& other) noexcept
    : file_(std::move(other.file_)), db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        Close();
        file_ = std::move(other.file_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

Database::~Database() { Close(); }

void Database::Close() noexcept {
    // close_v2 defers the close until any statement still alive is finalised.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Database::Exec(std::string_view sql) {
    const std::string text(sql);
    char* error = nullptr;
    const int result = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        std::string message = text + ": " + (error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        throw SaveError(message, result & 0xff);
    }
}

Database::Statement Database::Prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    const int result = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (result != SQLITE_OK) {
        throw SaveError(Message(db_, sql), result & 0xff);
    }
    return Statement(db_, stmt);
}

bool Database::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void Database::RollBack() noexcept {
    // SQLite may already have rolled back on its own (after an I/O error); then
    // there is nothing left to undo.
    if (InTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace rt
