#include "engine/core/TextFile.h"

#include <fstream>

namespace rt {

Result<std::string> TextFile::Read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::error_code status;
    if (!std::filesystem::is_regular_file(path, status))
        return Failure{std::filesystem::exists(path, status) ? "not a regular file" : "not found"};
    if (const auto size = std::filesystem::file_size(path, status); !status && size > maxBytes)
        return Failure{std::to_string(size) + " bytes, more than " + std::to_string(maxBytes)};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Failure{"cannot be opened"};
    // The size asked above may have changed since; the bound holds for what
    // is read, not for what was announced.
    std::string text;
    char buffer[16384];
    // istream::read turns the stream buffer's exception on a failed read
    // into the bad bit; the parser reads the buffer directly and would let it
    // escape.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes)
            return Failure{"more than " + std::to_string(maxBytes) + " bytes"};
        if (in.eof()) break;
    }
    if (in.bad())
        return Failure{"a read failed"};
    return text;
}

}  // namespace rt
