#pragma once

#include "game/levels/LevelCheckCache.h"
#include "game/levels/LevelDocument.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads the levels a mode plays, as the game starts. Every level of the
// mode's list is parsed and checked by the validator; a level with any fault
// is left out (the faults, then a line saying so), and the others are kept in
// list order. Faults read "<file>: <field path>: <what>", as the validator's.
class LevelLoader {
public:
    // One level of a list.
    struct Listed {
        std::filesystem::path file;
        LevelCheckCache::Sound sound;
        // Empty for a level `checked` already knew sound and unchanged: it is
        // read when it is built.
        std::optional<LevelDocument> document;
    };

    // Every level parsed and checked.
    static std::vector<LevelDocument> LoadMode(const std::filesystem::path& folder, std::string_view mode,
                                               std::vector<std::string>& faults);
    // As LoadMode, but levels `checked` knows are not read again, and the
    // ones found sound now are remembered in it.
    static std::vector<Listed> ListMode(const std::filesystem::path& folder, std::string_view mode,
                                        std::vector<std::string>& faults, LevelCheckCache& checked);
};
