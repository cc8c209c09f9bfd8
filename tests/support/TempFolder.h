#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A fresh, empty folder, removed with everything in it afterwards. Made by
// mkdtemp, so it is new even where an earlier test process with the same
// number was killed and left its folder behind (process numbers come round
// again quickly while a suite runs).
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "crowdrun-test-") : path_(Make(prefix)) {}
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    static std::filesystem::path Make(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder could be made: " + pattern);
        return pattern;
    }

    std::filesystem::path path_;
};
