#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What the player (or a test, or CI) asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    // The autoplay plays the lane race, stage after stage, instead of levels.
    bool race = false;
    std::optional<int> levels;
    std::optional<long> frames;
    std::optional<std::uint64_t> seed;
    std::filesystem::path saveDir;
    std::string screenshot;
    int width = 540;
    int height = 960;
    // Show the reminders that are due and leave (a user timer runs this).
    bool deliverNotifications = false;
    // This run was started by a click on the reminder with this id.
    std::optional<std::int64_t> fromNotification;
    // Where play starts: the stored mode (0 NORMAL, 1 HARD) and level id,
    // written over the save before the home screen shows.
    std::optional<int> mode;
    std::optional<int> level;

    // Parses argv. On a bad option or value, prints a one-line reason and
    // the usage to stderr and returns the exit code (2); on --help prints
    // the usage and returns 0. nullopt means: go on and run.
    std::optional<int> Parse(int argc, char** argv);

    static std::filesystem::path DefaultSaveDir();
};
