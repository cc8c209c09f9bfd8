#include "engine/save/JsonReader.h"

#include "engine/core/Log.h"

#include <spdlog/fmt/fmt.h>

namespace rt {

std::string JsonReader::Element(const std::string& field, std::size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

void JsonReader::LogMissing(const std::string& field) const {
    Log::Error("Save record \"{}\": field \"{}\" is missing; keeping its default", key_, field);
}

std::string JsonReader::FloatText(double value) { return fmt::format("{:g}", value); }

void JsonReader::LogOutOfRange(std::string_view key, const std::string& field, long long found, long long kept) {
    Log::Error("Save record \"{}\": field \"{}\" is {}, out of its range; using {}", key, field, found, kept);
}

void JsonReader::LogTooLong(const std::string& field, std::size_t size, std::size_t kept) const {
    Log::Error("Save record \"{}\": field \"{}\" has {} entries, more than {}; the first {} are kept", key_, field,
               size, kept, kept);
}

namespace {

// A wrong value in a few words. Containers are named, never printed: printing
// walks the whole value, and a damaged record may be nested arbitrarily deep.
std::string Describe(const nlohmann::json& found) {
    if (found.is_object()) return "an object of " + std::to_string(found.size()) + " fields";
    if (found.is_array()) return "an array of " + std::to_string(found.size()) + " elements";
    std::string shown = found.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    return shown;
}

}  // namespace

bool JsonReader::WrongType(const std::string& field, std::string_view expected, const nlohmann::json& found) const {
    const std::string shown = Describe(found);
    // A bad element ("amounts[1]") costs only itself; the rest of its list or
    // dictionary ("amounts") is kept.
    const std::string whole = field.substr(0, field.find('[', path_.size()));
    if (field.empty()) {
        Log::Error("Save record \"{}\" should be {} but is {}; keeping the default", key_, expected, shown);
    } else if (whole.empty()) {  // an element of a bare list
        Log::Error("Save record \"{}\": element \"{}\" should be {} but is {}; the rest is kept", key_, field,
                   expected, shown);
    } else if (whole == field) {
        Log::Error("Save record \"{}\": field \"{}\" should be {} but is {}; keeping its default", key_, field,
                   expected, shown);
    } else {
        Log::Error("Save record \"{}\": element \"{}\" should be {} but is {}; the rest of \"{}\" is kept", key_,
                   field, expected, shown, whole);
    }
    return false;
}

}  // namespace rt
