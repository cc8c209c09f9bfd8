#pragma once

#include "engine/save/Database.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Where the local analytics, attribution and social services send their
// events: each one is appended, as it happens, to the table
//   events(id, time, sink, kind, name, value, parameters)
// of save.db in the save folder, the file the save store keeps its records
// in. `time` is the local ISO-8601 time, `value` is NULL for events without
// one, `parameters` a JSON object. A phone SDK would batch and upload them;
// here they stay on the device where a test or a player can read them, the
// newest ten thousand of them: older ones are deleted as new ones arrive.
//
// Losing an event must never stop the game: a failed write is logged and
// dropped, and the next event tries the file again.
class EventSink {
public:
    EventSink(std::string sink, std::filesystem::path saveFolder);

    void Send(std::string_view kind, std::string_view name, std::optional<double> value = std::nullopt,
              const nlohmann::json& parameters = nlohmann::json::object());

    // Whether this sink recorded an event of `kind` and `name` before, in this
    // run or an earlier one: how a service remembers it has run on the
    // device. An unreadable file counts as never.
    bool HasSent(std::string_view kind, std::string_view name);

    const std::string& sink() const { return sink_; }
    const std::filesystem::path& file() const { return file_; }

private:
    // Opens the file and the table once; a failure leaves the sink closed.
    Result<void> Open();
    // Runs body on the open file, opening it first; a failure closes the
    // sink, so the next call tries the file again.
    template <class F>
    Result<void> Run(F&& body);
    // Deletes all but the newest events.
    void Trim();

    std::string sink_;
    std::filesystem::path file_;
    // Declared before the statement that uses it, so it is closed after it.
    std::optional<Database> database_;
    std::optional<Database::Statement> insert_;
    int sentSinceTrim_ = 0;
};

}  // namespace rt
