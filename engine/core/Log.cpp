/*
 * Builds the shared stderr logger on first use; the function-local static makes that happen only
 * once.
 */
#include "engine/core/Log.h"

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

}  // namespace rt
