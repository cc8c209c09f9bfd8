#pragma once

#include <stdexcept>
#include <string>

namespace rt {

// Raised when the save database cannot be opened, read or written. code() is
// SQLite's primary result code (SQLITE_NOTADB, SQLITE_FULL, ...), 0 if none.
// The save store turns a broken file at open time into a fresh store; every
// other failure reaches the caller.
class SaveError : public std::runtime_error {
public:
    explicit SaveError(const std::string& message, int code = 0) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

}  // namespace rt
