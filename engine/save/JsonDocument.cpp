#include "engine/save/JsonDocument.h"

namespace rt {

namespace {

// Thrown from the parser's callback to stop at the first bracket too deep.
struct TooDeep {};

}  // namespace

std::optional<nlohmann::json> JsonDocument::Parse(std::string_view text, std::string& error) {
    using Event = nlohmann::json::parse_event_t;
    // `depth` counts the containers already open around the one starting.
    const nlohmann::json::parser_callback_t bound = [](int depth, Event event, nlohmann::json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxDepth) throw TooDeep{};
        return true;
    };
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(text, bound, false);
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    if (value.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return value;
}

}  // namespace rt
