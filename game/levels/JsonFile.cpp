#include "game/levels/JsonFile.h"

#include <fstream>

std::optional<nlohmann::json> JsonFile::Read(const std::filesystem::path& path, std::vector<std::string>& faults) {
    std::string name = path.filename().string();
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        faults.push_back(name + ": (file): cannot be read");
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(stream, nullptr, false);
    if (json.is_discarded()) {
        faults.push_back(name + ": (file): not valid JSON");
        return std::nullopt;
    }
    return json;
}
