#pragma once

#include "engine/core/Log.h"
#include "engine/save/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

// What every target needs: the input as text, parsed as the game parses
// outside text, and a check that stops the run as a finding.
namespace fuzz {

inline std::optional<nlohmann::json> Parse(const std::uint8_t* data, std::size_t size) {
    rt::Result<nlohmann::json> json = rt::JsonDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return std::nullopt;
    return std::move(json).value();
}

// A broken promise of the code under test: abort, so the fuzzer keeps the input.
inline void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace fuzz

// Every target is one source including this header. The code under test logs
// a line for each bad field; at thousands of inputs a second that is noise.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::Log::SetEnabled(false);
    return 0;
}
