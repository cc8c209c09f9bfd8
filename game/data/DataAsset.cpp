/*
 * Turns one table file into parsed JSON for DataAsset::Load: it reads the text under a size bound,
 * then parses it. If either step fails, it logs the reason and returns nothing, so the table keeps
 * its defaults.
 */
#include "game/data/DataAsset.h"

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/save/JsonDocument.h"


std::optional<nlohmann::json> DataAsset::ReadFile(const std::filesystem::path& file) {
    const rt::Result<std::string> text = rt::TextFile::Read(file, kMaxBytes);
    if (!text) {
        rt::Log::Error("Data asset {} could not be opened ({}); its table starts empty", file.string(), text.error());
        return std::nullopt;
    }
    rt::Result<nlohmann::json> json = rt::JsonDocument::Parse(*text);
    if (!json) {
        rt::Log::Error("Data asset {} is {}; its table starts empty", file.string(), json.error());
        return std::nullopt;
    }
    return std::move(json).value();
}
