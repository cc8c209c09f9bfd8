#include "game/levels/MapAssetDocument.h"

#include "game/levels/JsonFile.h"

MapAssetDocument MapAssetDocument::Parse(const nlohmann::json& json, std::string_view fileName,
                                         std::vector<std::string>& faults) {
    auto fault = [&](const std::string& path, const std::string& what) {
        faults.push_back(std::string(fileName) + ": " + path + ": " + what);
    };
    MapAssetDocument document;
    if (!json.is_object()) {
        fault("(root)", "expected an object");
        return document;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "levelsList") fault(key, "not a field here");
    }
    auto list = json.find("levelsList");
    if (list == json.end()) {
        fault("levelsList", "missing");
        return document;
    }
    if (!list->is_array()) {
        fault("levelsList", "expected an array");
        return document;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        if (entry.is_string())
            document.levelsList.push_back(entry.get<std::string>());
        else
            fault("levelsList[" + std::to_string(i) + "]", "expected a file name");
    }
    return document;
}

std::optional<MapAssetDocument> MapAssetDocument::Load(const std::filesystem::path& path,
                                                       std::vector<std::string>& faults) {
    std::optional<nlohmann::json> json = JsonFile::Read(path, faults);
    if (!json) return std::nullopt;
    return Parse(*json, path.filename().string(), faults);
}

nlohmann::ordered_json MapAssetDocument::ToJson() const { return nlohmann::ordered_json{{"levelsList", levelsList}}; }

std::string MapAssetDocument::FileName(std::string_view mode) { return "MapAsset_" + std::string(mode) + ".json"; }
