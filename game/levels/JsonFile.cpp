/*
 * Opens a content file, refuses it by size before parsing, then hands the stream to the JSON
 * parser; whichever step fails adds its fault and yields nullopt.
 */
#include "game/levels/JsonFile.h"

#include "engine/save/JsonDocument.h"

#include <fstream>

std::optional<nlohmann::json> JsonFile::Read(const std::filesystem::path& path, std::vector<std::string>& faults) {
    std::string name = path.filename().string();
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        faults.push_back(name + ": (file): cannot be read");
        return std::nullopt;
    }
    std::error_code error;
    // The error-code overload does not throw; a size that cannot be told skips the limit.
    if (const auto size = std::filesystem::file_size(path, error); !error && size > kMaxBytes) {
        faults.push_back(name + ": (file): " + std::to_string(size) + " bytes, more than " + std::to_string(kMaxBytes));
        return std::nullopt;
    }
    std::string reason;
    std::optional<nlohmann::json> json = rt::JsonDocument::Parse(stream, reason);
    if (!json) faults.push_back(name + ": (file): " + reason);
    return json;
}
