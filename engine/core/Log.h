#pragma once

#include "engine/core/Result.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string_view>

namespace rt {

// The runtime log. The game writes its diagnostics here at error level and
// the bootstrap switches everything off once start-up is done, so a shipped
// run prints nothing. Tests can capture lines through a sink.
//
// Warnings and errors can also go to a small rotating file (KeepProblemsIn),
// whatever the switch says: a failure nobody can read afterwards would pass
// for success, and a player's bug report can carry the file.
class Log {
public:
    template <typename... Args>
    static void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        if (enabled_) Logger().info(fmt, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warning(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        // Forwarded twice: the loggers only read the arguments, never move them.
        if (enabled_) Logger().warn(fmt, std::forward<Args>(args)...);
        if (problems_) problems_->warn(fmt, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        if (enabled_) Logger().error(fmt, std::forward<Args>(args)...);
        if (problems_) problems_->error(fmt, std::forward<Args>(args)...);
    }

    // The global off switch: while off, nothing reaches the console's sinks.
    static void SetEnabled(bool enabled) { enabled_ = enabled; }
    static bool Enabled() { return enabled_; }

    static void SetLevel(spdlog::level::level_enum level) { Logger().set_level(level); }
    static spdlog::logger& Logger();

    // From now on warnings and errors are also written to `file`, which is
    // kept under `maxBytes`; full, it moves to file.1 (file.1 to file.2, ...,
    // keeping `keptFiles` old ones). A failure, with nothing changed, when
    // the file cannot be opened.
    static Result<void> KeepProblemsIn(const std::filesystem::path& file, std::size_t maxBytes = 256 * 1024,
                                       std::size_t keptFiles = 2);

private:
    static inline bool enabled_ = true;
    static inline std::shared_ptr<spdlog::logger> problems_;
};

}  // namespace rt
