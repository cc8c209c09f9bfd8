#pragma once

#include "engine/core/Log.h"

#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Collects the runtime log's lines (the last 512) while alive.
class LogCapture {
public:
    LogCapture() { rt::Log::Logger().sinks().push_back(sink_); }
    ~LogCapture() {
        auto& sinks = rt::Log::Logger().sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages, without their level.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& message : sink_->last_raw()) lines.emplace_back(message.payload.data(), message.payload.size());
        return lines;
    }
    // How many lines contain `text`.
    long Count(const std::string& text) const {
        const auto lines = Lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    // Every line as "<level> <message>\n", for a test that checks the levels too.
    std::string Text() const {
        std::string text;
        for (const auto& message : sink_->last_raw()) {
            const auto level = spdlog::level::to_string_view(message.level);
            text.append(level.data(), level.size()).append(" ");
            text.append(message.payload.data(), message.payload.size()).append("\n");
        }
        return text;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_ =
        std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512);
};
