/*
 * Gives the save tests two scope-bound helpers: one listens to the runtime log, the other owns a
 * folder on disk. Both undo their effect in the destructor and cannot be copied, since a copy
 * would undo it twice.
 */
#pragma once

#include "engine/core/Log.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Collects the runtime log's lines while alive.
class LogCapture {
public:
    // Changing spdlog's sink list takes no lock, so no other thread may log at this moment.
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
    // Holds the last 64 messages; older ones drop out.
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
};

// A fresh, empty save folder, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() { std::filesystem::create_directories(path_); }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    static inline std::atomic<int> counter_ = 0;
    // The process id keeps parallel test runs apart, and the counter keeps folders within one run
    // apart.
    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                  ("rt-save-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
};
