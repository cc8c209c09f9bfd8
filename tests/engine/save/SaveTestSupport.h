/*
 * Attaches an in-memory sink to the runtime logger for as long as one object lives, so that a test
 * can read back what was logged meanwhile.
 */
#pragma once

#include "tests/support/TempFolder.h"

#include "engine/core/Log.h"

#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Collects the runtime log's lines while alive.
class LogCapture {
public:
    LogCapture() { rt::Log::Logger().sinks().push_back(sink_); }
    ~LogCapture() {
        auto& sinks = rt::Log::Logger().sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& message : sink_->last_raw()) lines.emplace_back(message.payload.data(), message.payload.size());
        return lines;
    }

private:
    // Holds 64 messages: a 65th pushes out the oldest, so Lines() returns the latest 64 at most.
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
};

