/*
 * Turns a content file into parsed JSON in two steps, a size-limited text read and then the parse;
 * whichever step fails first supplies the error text and ends the call.
 */
#include "game/levels/JsonFile.h"

#include "engine/core/TextFile.h"
#include "engine/save/JsonDocument.h"

std::optional<nlohmann::json> JsonFile::Read(const std::filesystem::path& path, std::vector<std::string>& faults) {
    const std::string name = path.filename().string();
    const rt::Result<std::string> text = rt::TextFile::Read(path, kMaxBytes);
    if (!text) {
        faults.push_back(name + ": (file): " + text.error());
        return std::nullopt;
    }
    rt::Result<nlohmann::json> json = rt::JsonDocument::Parse(*text);
    if (!json) {
        faults.push_back(name + ": (file): " + json.error());
        return std::nullopt;
    }
    return std::move(json).value();
}
