#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Reads a content file as JSON. A file that cannot be read or is not JSON
// adds one fault "<file name>: (file): <what>" and gives nothing.
struct JsonFile {
    // A content file is tens of kilobytes; one far larger is refused unread.
    static constexpr std::uintmax_t kMaxBytes = 4u << 20;

    static std::optional<nlohmann::json> Read(const std::filesystem::path& path, std::vector<std::string>& faults);
};
