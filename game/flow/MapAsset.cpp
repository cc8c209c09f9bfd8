/*
 * Finds levels by their 1-based id in an ordered list, and counts the bonus levels up to an id.
 */
#include "game/flow/MapAsset.h"

#include <algorithm>

const LevelTemplate* MapAsset::GetLevel(int levelIndex) const {
    const int count = static_cast<int>(levelsList.size());
    if (levelIndex >= 1 && levelIndex <= count) return levelsList[static_cast<std::size_t>(levelIndex - 1)];
    return count >= 2 ? levelsList[1] : nullptr;
}

int MapAsset::GetTotalBonusLevelBefore(int levelIndex) const {
    // In a list of 10, id 12 is clamped to 10, and id -3 to 0, an empty range that counts 0.
    const int last = std::clamp(levelIndex, 0, static_cast<int>(levelsList.size()));
    return static_cast<int>(std::count_if(levelsList.begin(), levelsList.begin() + last,
                                          [](const LevelTemplate* level) { return level && level->isBonusLevel; }));
}
