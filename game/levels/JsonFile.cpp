#include "game/levels/JsonFile.h"

#include "engine/core/TextFile.h"
#include "engine/save/JsonDocument.h"

std::optional<nlohmann::json> JsonFile::Read(const std::filesystem::path& path, std::vector<std::string>& faults) {
    const std::string name = path.filename().string();
    std::string reason;
    std::optional<nlohmann::json> json;
    if (const std::optional<std::string> text = rt::TextFile::Read(path, kMaxBytes, reason))
        json = rt::JsonDocument::Parse(*text, reason);
    if (!json) faults.push_back(name + ": (file): " + reason);
    return json;
}
