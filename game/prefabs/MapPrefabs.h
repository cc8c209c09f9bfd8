#pragma once

#include "game/levels/LevelCheckCache.h"
#include "game/levels/LevelDocument.h"
#include "game/flow/LevelTemplate.h"
#include "game/flow/MapAsset.h"
#include "game/foundation/PoolAsset.h"

#include <filesystem>
#include <memory>

// The pool rows of everything on the road: the 24 obstacles
// (Obstacle_O1..O24), the four pickups (Item_I1 coin, Item_I2 jump pad,
// Item_I3 speed item, Item_I4 key) and the effects (FX_*).
void RegisterMapPrefabs(PoolAsset& poolAsset);

// The two level lists of the game, read from content/levels.
class MapPrefabs {
public:
    // In the save folder: the level files found sound on an earlier start,
    // which a later one does not read and check again until they change.
    static constexpr const char* kCheckedLevelsFile = "checked_levels.json";

    // content/levels unless set otherwise. Setting it drops the lists read so
    // far, so it is done before a game starts (tests with damaged levels).
    static std::filesystem::path LevelFolder();
    static void SetLevelFolder(std::filesystem::path folder);
    // The NORMAL list for mode 0, the HARD list otherwise; read once, on first
    // use. A level with any fault is left out (LevelLoader), its faults logged.
    // A mode left with no level plays the other mode's list, with an error line.
    static const MapAsset& Asset(int mode);
    // False when neither list has a level to play: the game cannot start.
    static bool HasPlayableLevel();
    // A template that builds `document`'s level.
    static std::unique_ptr<LevelTemplate> MakeTemplate(LevelDocument document);
    // A template that reads `file`, found `sound` before, when it is first built.
    static std::unique_ptr<LevelTemplate> MakeTemplate(const std::filesystem::path& file,
                                                       const LevelCheckCache::Sound& sound);
};
