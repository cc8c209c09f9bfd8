#pragma once

#include "game/levels/LevelDocument.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Reads the levels a mode plays, as the game starts. Every level of the
// mode's list is parsed and checked by the validator; a level with any fault
// is left out (the faults, then a line saying so), and the others are kept in
// list order. Faults read "<file>: <field path>: <what>", as the validator's.
class LevelLoader {
public:
    static std::vector<LevelDocument> LoadMode(const std::filesystem::path& folder, std::string_view mode,
                                               std::vector<std::string>& faults);
};
