#include "engine/platform/EventSink.h"

#include "engine/core/Log.h"
#include "engine/save/DateTime.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

namespace rt {

namespace {

// The save store holds its own connection to the same file; a write of one
// may briefly find the other's in progress.
constexpr int kBusyMilliseconds = 1000;
// The table keeps the newest events only, so a game played for years does not
// fill the phone. Trimmed when opened and then every kTrimEvery events.
constexpr int kKeptEvents = 10000;
constexpr int kTrimEvery = 500;

}  // namespace

EventSink::EventSink(std::string sink, std::filesystem::path saveFolder)
    : sink_(std::move(sink)), file_(std::move(saveFolder) / "save.db") {}

Result<void> EventSink::Open() {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error) return Failure{"cannot create save folder " + file_.parent_path().string() + ": " + error.message()};
    return Database::Attempt([this] {
        Database database(file_);
        sqlite3_busy_timeout(database.Handle(), kBusyMilliseconds);
        // The same journal as the save store, whichever of the two opens the file first.
        database.Exec("PRAGMA journal_mode = WAL");
        database.Exec(
            "CREATE TABLE IF NOT EXISTS events("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, sink TEXT NOT NULL, kind TEXT NOT NULL, "
            "name TEXT NOT NULL, value REAL, parameters TEXT NOT NULL)");
        insert_.reset();
        database_.emplace(std::move(database));
        insert_.emplace(database_->Prepare(
            "INSERT INTO events(time, sink, kind, name, value, parameters) VALUES(?1, ?2, ?3, ?4, ?5, ?6)"));
        Trim();
    });
}

template <class F>
Result<void> EventSink::Run(F&& body) {
    Result<void> done = insert_ ? Result<void>() : Open();
    if (done) done = Database::Attempt(body);
    if (!done) {
        insert_.reset();
        database_.reset();
    }
    return done;
}

void EventSink::Trim() {
    // Ids only grow (AUTOINCREMENT), so the newest events are the highest ids.
    auto trim = database_->Prepare("DELETE FROM events WHERE id <= (SELECT max(id) FROM events) - ?1");
    trim.Bind(1, kKeptEvents);
    trim.Step();
    sentSinceTrim_ = 0;
}

bool EventSink::HasSent(std::string_view kind, std::string_view name) {
    bool found = false;
    const Result<void> read = Run([&] {
        Database::Statement query =
            database_->Prepare("SELECT 1 FROM events WHERE sink = ?1 AND kind = ?2 AND name = ?3 LIMIT 1");
        query.Bind(1, sink_).Bind(2, kind).Bind(3, name);
        found = query.Step();
    });
    if (!read) Log::Error("Events of {} could not be read: {}", sink_, read.error());
    return found;
}

void EventSink::Send(std::string_view kind, std::string_view name, std::optional<double> value,
                     const nlohmann::json& parameters) {
    // Text that is not UTF-8 is replaced rather than thrown over.
    const std::string parametersText = parameters.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const Result<void> sent = Run([&] {
        Database::Statement& insert = *insert_;
        insert.Reset();
        insert.Bind(1, DateTime::Now().ToIso()).Bind(2, sink_).Bind(3, kind).Bind(4, name);
        if (value) insert.Bind(5, *value);
        insert.Bind(6, parametersText);
        insert.Step();
        insert.Reset();
        if (++sentSinceTrim_ >= kTrimEvery) Trim();
    });
    if (!sent) Log::Error("Event \"{}\" of {} was not recorded: {}", name, sink_, sent.error());
}

}  // namespace rt
