#pragma once

#include "game/levels/LevelDocument.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes the game's levels. Each mode has 30 levels; every fifth is a bonus
// level (a road full of runners and coins that ends at an end line, without a
// boss), and every fifth from the third on is a castle level (the run ends in
// a battle of two crowds in front of a castle instead of the boss fight). Normal levels grow longer and denser along the list and bring in
// the obstacle kinds a couple at a time, all of them by level 14; HARD
// levels are denser and give fewer runners than the NORMAL level of the same
// number. Everything follows from the seed: one seed, the same bytes.
class LevelGenerator {
public:
    // The seed of the committed content/levels.
    static constexpr std::uint64_t kContentSeed = 20261223;
    static constexpr int kLevelsPerMode = 30;
    static constexpr int kBonusEvery = 5;

    struct File {
        std::string name;  // e.g. "NORMAL_07.json", "MapAsset_HARD.json"
        std::string text;
    };

    // Every level file of both modes, then the two map assets.
    static std::vector<File> Generate(std::uint64_t seed);
    // Level `index` (1-based) of `mode` ("NORMAL" or "HARD").
    static LevelDocument GenerateLevel(std::string_view mode, int index, std::uint64_t seed);

    static constexpr int kFirstCastle = 3;

    static bool IsBonusLevel(int index) { return index % kBonusEvery == 0; }
    static bool IsCastleLevel(int index) { return index % kBonusEvery == kFirstCastle % kBonusEvery; }
    // The castle's row of the castle enemy table: NORMAL castles take the odd
    // rows 1, 3, 5, ..., HARD ones the even rows 2, 4, 6, ...: each garrison a
    // little larger than the last, HARD ones two larger than NORMAL's.
    static std::string CastleKey(std::string_view mode, int index);
    static std::string LevelName(std::string_view mode, int index);  // "NORMAL_07"
    // The house layout of a content file: nested objects over several lines,
    // short records and vectors on one line.
    static std::string Text(const nlohmann::ordered_json& json);
};
