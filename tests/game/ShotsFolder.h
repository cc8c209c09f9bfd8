#pragma once

#include <cstdlib>
#include <filesystem>

// Where a drawing test writes its pictures: the folder named by
// CROWDRUN_SHOTS when it is set (to look at them afterwards), else
// `fallback`, a folder the test removes.
inline std::filesystem::path ShotsFolder(const std::filesystem::path& fallback) {
    const char* named = std::getenv("CROWDRUN_SHOTS");
    const std::filesystem::path folder = named && *named ? std::filesystem::path(named) : fallback;
    std::filesystem::create_directories(folder);
    return folder;
}
