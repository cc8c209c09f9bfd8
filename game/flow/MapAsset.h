#pragma once

#include "game/flow/LevelTemplate.h"

#include <vector>

// One ordered list of level templates (NORMAL or HARD); position 0 is level 1.
class MapAsset {
public:
    std::vector<const LevelTemplate*> levelsList;

    // `levelIndex` is the 1-based level id. Any id outside the list gives the
    // second level, not the first; null only for a list too short to have one.
    const LevelTemplate* GetLevel(int levelIndex) const;
    // Bonus levels among levels 1..levelIndex inclusive; ids past the end count
    // the whole list.
    int GetTotalBonusLevelBefore(int levelIndex) const;
};
