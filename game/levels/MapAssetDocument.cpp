/*
 * Turns a JSON level list into a struct and back, noting each problem in the caller's fault list
 * instead of stopping at the first bad entry. Load reads the file and hands it to Parse, which
 * keeps only names that pass IsPlainFileName. A returned document may therefore be partial or
 * empty, so callers must look at the faults too.
 */
#include "game/levels/MapAssetDocument.h"

#include "game/levels/JsonFile.h"

#include <algorithm>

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
    // An unknown key is only reported; the list itself is still read.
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
    if (list->size() > kMaxLevels)
        fault("levelsList", "more than " + std::to_string(kMaxLevels) + " levels; the rest are left out");
    // A rejected entry leaves no hole: if entry 1 of 3 is bad, entry 2 lands at position 1 and so
    // plays as level 2.
    for (std::size_t i = 0; i < std::min(list->size(), kMaxLevels); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string at = "levelsList[" + std::to_string(i) + "]";
        // The type test must come first, as get_ref throws on a value that is not a string.
        if (!entry.is_string())
            fault(at, "expected a file name");
        else if (!IsPlainFileName(entry.get_ref<const std::string&>()))
            fault(at, "'" + entry.get<std::string>() + "' is not the plain name of a .json file beside the list");
        else
            document.levelsList.push_back(entry.get<std::string>());
    }
    return document;
}

bool MapAssetDocument::IsPlainFileName(std::string_view name) {
    // No folder part at all, so "../x.json", "/etc/x.json" or "sub/x.json" cannot
    // reach outside the levels folder; the extension keeps "." and ".." out.
    const bool hasSeparator = name.find_first_of("/\\") != std::string_view::npos;
    // ".json" alone is 5 characters, so a longer name has something before the extension. A NUL
    // would end the name early in C file calls, hiding the checked extension.
    return !hasSeparator && name.size() > 5 && name.ends_with(".json") &&
           name.find('\0') == std::string_view::npos;
}

std::optional<MapAssetDocument> MapAssetDocument::Load(const std::filesystem::path& path,
                                                       std::vector<std::string>& faults) {
    std::optional<nlohmann::json> json = JsonFile::Read(path, faults);
    if (!json) return std::nullopt;
    return Parse(*json, path.filename().string(), faults);
}

nlohmann::ordered_json MapAssetDocument::ToJson() const { return nlohmann::ordered_json{{"levelsList", levelsList}}; }

std::string MapAssetDocument::FileName(std::string_view mode) { return "MapAsset_" + std::string(mode) + ".json"; }
