#include "engine/core/TextFile.h"

#include <fstream>

namespace rt {

std::optional<std::string> TextFile::Read(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                          std::string& error) {
    std::error_code status;
    if (!std::filesystem::is_regular_file(path, status)) {
        error = std::filesystem::exists(path, status) ? "not a regular file" : "not found";
        return std::nullopt;
    }
    if (const auto size = std::filesystem::file_size(path, status); !status && size > maxBytes) {
        error = std::to_string(size) + " bytes, more than " + std::to_string(maxBytes);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    // The size asked above may have changed since; the bound holds for what
    // is read, not for what was announced.
    std::string text;
    char buffer[16384];
    // istream::read turns the stream buffer's exception on a failed read
    // into the bad bit; the parser reads the buffer directly and would let it
    // escape.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            error = "more than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        if (in.eof()) break;
    }
    if (in.bad()) {
        error = "a read failed";
        return std::nullopt;
    }
    return text;
}

}  // namespace rt
