#pragma once

#include <spdlog/spdlog.h>

#include <string_view>

namespace rt {

// The runtime log. The game writes its diagnostics here at error level and
// the bootstrap switches everything off once start-up is done, so a shipped
// run prints nothing. Tests can capture lines through a sink.
class Log {
public:
    template <typename... Args>
    static void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        if (enabled_) Logger().info(fmt, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warning(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        if (enabled_) Logger().warn(fmt, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        if (enabled_) Logger().error(fmt, std::forward<Args>(args)...);
    }

    // The global off switch: while off, nothing reaches any sink.
    static void SetEnabled(bool enabled) { enabled_ = enabled; }
    static bool Enabled() { return enabled_; }

    static void SetLevel(spdlog::level::level_enum level) { Logger().set_level(level); }
    static spdlog::logger& Logger();

private:
    static inline bool enabled_ = true;
};

}  // namespace rt
