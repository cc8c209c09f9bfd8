#pragma once

#include <cstdint>
#include <filesystem>
#include "engine/core/Result.h"

#include <string>

namespace rt {

// Reads a whole file that comes from outside the program. Only a regular file
// is opened: a FIFO in its place would block the open until someone writes to
// it, and a folder opens but fails at the first read. A read that fails half
// way (an I/O error) is an answer, never an exception.
class TextFile {
public:
    // The bytes, or a failure saying why ("not found", "not a regular file",
    // "cannot be opened", "1000 bytes, more than 100", "a read failed").
    static Result<std::string> Read(const std::filesystem::path& path, std::uintmax_t maxBytes);
};

}  // namespace rt
