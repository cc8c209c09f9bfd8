#include "game/data/DataAsset.h"

#include "engine/core/Log.h"

#include <fstream>

std::optional<nlohmann::json> DataAsset::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        rt::Log::Error("Data asset {} could not be opened; its table starts empty", file.string());
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        rt::Log::Error("Data asset {} is not valid JSON; its table starts empty", file.string());
        return std::nullopt;
    }
    return json;
}
