#include "game/data/DataAsset.h"

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/save/JsonDocument.h"


std::optional<nlohmann::json> DataAsset::ReadFile(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = rt::TextFile::Read(file, kMaxBytes, error);
    if (!text) {
        rt::Log::Error("Data asset {} could not be opened ({}); its table starts empty", file.string(), error);
        return std::nullopt;
    }
    std::optional<nlohmann::json> json = rt::JsonDocument::Parse(*text, error);
    if (!json) rt::Log::Error("Data asset {} is {}; its table starts empty", file.string(), error);
    return json;
}
