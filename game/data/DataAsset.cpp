/*
 * Opens and parses one table file; a failure at either step is logged with the path and returned
 * as nullopt, which leaves the table Load has just made at its defaults.
 */
#include "game/data/DataAsset.h"

#include "engine/core/Log.h"
#include "engine/save/JsonDocument.h"

#include <fstream>

std::optional<nlohmann::json> DataAsset::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        rt::Log::Error("Data asset {} could not be opened; its table starts empty", file.string());
        return std::nullopt;
    }
    std::string error;
    std::optional<nlohmann::json> json = rt::JsonDocument::Parse(in, error);
    if (!json) rt::Log::Error("Data asset {} is {}; its table starts empty", file.string(), error);
    return json;
}
