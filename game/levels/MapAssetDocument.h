#pragma once

// A level list as stored in content/levels/MapAsset_<MODE>.json:
//   {"levelsList": ["NORMAL_01.json", "NORMAL_02.json", ...]}
// Position 0 is level 1. The names are files beside the list.

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MapAssetDocument {
    std::vector<std::string> levelsList;

    // Far more than a mode ever ships; entries past it are left out.
    static constexpr std::size_t kMaxLevels = 1000;

    // Faults read "<fileName>: <field path>: <what>", as for level files. An
    // entry that is not a plain file name (see IsPlainFileName) is left out.
    static MapAssetDocument Parse(const nlohmann::json& json, std::string_view fileName,
                                  std::vector<std::string>& faults);
    // Reads and parses a list file; nothing when it cannot be read or is not JSON.
    static std::optional<MapAssetDocument> Load(const std::filesystem::path& path, std::vector<std::string>& faults);
    nlohmann::ordered_json ToJson() const;

    // The game's two lists: mode 0 plays the first, any other mode the second.
    static constexpr std::array<std::string_view, 2> kModes{"NORMAL", "HARD"};
    // The list file of a mode, e.g. "MapAsset_HARD.json".
    static std::string FileName(std::string_view mode);
    // "NORMAL_07.json": a .json name with no folder part.
    static bool IsPlainFileName(std::string_view name);

    bool operator==(const MapAssetDocument&) const = default;
};
