#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace rt {

// Parses JSON text that comes from outside the program (save records, content
// files) with a bound on nesting. The parser itself keeps its own stack, but
// everything that later walks a value (printing, copying, comparing) recurses,
// and a record of 100,000 nested brackets would overflow the thread's stack
// there. No file of ours nests anywhere near the bound.
class JsonDocument {
public:
    static constexpr int kMaxDepth = 64;

    // The value, or a failure saying why ("not valid JSON", "nested deeper
    // than 64 levels").
    static Result<nlohmann::json> Parse(std::string_view text);
};

}  // namespace rt
