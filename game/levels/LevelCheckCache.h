#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

// The level files already found sound, each with the size and time of
// writing it had then, kept in a small file beside the save: a later start
// of the same build does not read and check them again, only the ones new or
// changed since.
class LevelCheckCache {
public:
    // What the level lists need of a sound level before it is built.
    struct Sound {
        std::string levelName;
        bool isBonusLevel = false;
    };

    // Remembers for this run only.
    LevelCheckCache() = default;
    // Starts from what earlier runs wrote to `file`; a missing or damaged
    // file is only a cache that knows nothing.
    explicit LevelCheckCache(std::filesystem::path file);

    // `level` as it was found sound, when the file is unchanged since.
    const Sound* Find(const std::filesystem::path& level) const;
    void Remember(const std::filesystem::path& level, Sound sound);
    // Writes the file when something new was remembered and its folder
    // exists; a file that cannot be written costs only the next start's time.
    void Save() const;

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::int64_t written = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        Stamp stamp;
        Sound sound;
    };
    static bool StampOf(const std::filesystem::path& level, Stamp& stamp);

    std::filesystem::path file_;
    std::string build_;
    std::map<std::string, Entry> entries_;
    bool changed_ = false;
};
