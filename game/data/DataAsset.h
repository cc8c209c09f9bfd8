#pragma once

#include "engine/save/JsonReader.h"
#include "game/foundation/SceneSingleton.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// An authored table shipped with the game (content/config/<name>.json). The
// data manager hands tables out by name, so a table is named after its class.
class DataAsset {
public:
    virtual ~DataAsset() = default;

    std::string name;

    // Reads the table named after T from folder. A missing or unreadable file
    // costs one log line naming it and yields an empty table, so the game
    // still starts; a bad field inside keeps its default with a line of its own.
    template <class T>
    static std::shared_ptr<T> Load(const std::filesystem::path& folder) {
        auto asset = std::make_shared<T>();
        asset->name = ClassName<T>();
        const std::filesystem::path file = folder / (asset->name + ".json");
        if (const std::optional<nlohmann::json> json = ReadFile(file))
            rt::JsonReader::ReadValue(*json, file.string(), *asset);
        return asset;
    }

private:
    // A table is a few kilobytes; one far larger is refused unread.
    static constexpr std::uintmax_t kMaxBytes = 4u << 20;

    static std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file);
};
