#include "engine/save/JsonDocument.h"

namespace rt {

namespace {

// Whether brackets nest deeper than `bound` anywhere in the text, counted
// outside strings. For text that is not JSON the answer may be anything; its
// parse fails on its own.
bool DeeperThan(std::string_view text, int bound) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > bound) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

// The depth is checked on the text rather than through the parser's callback:
// with a callback, the parser looks through the whole enclosing list at the
// end of every object in it, which makes a list of a million records take
// minutes.
Result<nlohmann::json> JsonDocument::Parse(std::string_view text) {
    if (DeeperThan(text, kMaxDepth))
        return Failure{"nested deeper than " + std::to_string(kMaxDepth) + " levels"};
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded())
        return Failure{"not valid JSON"};
    return value;
}

}  // namespace rt
