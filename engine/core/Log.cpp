#include "engine/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace rt {

spdlog::logger& Log::Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto made = spdlog::stderr_color_mt("crowdrun");
        made->set_pattern("[%l] %v");
        return made;
    }();
    return *logger;
}

Result<void> Log::KeepProblemsIn(const std::filesystem::path& file, std::size_t maxBytes, std::size_t keptFiles) {
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), maxBytes, keptFiles);
        auto logger = std::make_shared<spdlog::logger>("crowdrun-problems", std::move(sink));
        logger->set_pattern("%Y-%m-%d %H:%M:%S [%l] %v");
        logger->set_level(spdlog::level::warn);
        // Each line reaches the file at once: the game may be killed next.
        logger->flush_on(spdlog::level::warn);
        problems_ = std::move(logger);
        return {};
    } catch (const spdlog::spdlog_ex& failure) {  // the library says a file it cannot open by throwing
        return Failure{failure.what()};
    }
}

}  // namespace rt
