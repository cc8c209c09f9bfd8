#pragma once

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
    static std::filesystem::path LevelFolder();
    // The NORMAL list for mode 0, the HARD list otherwise; read once, on first use.
    // A list or level file that cannot be read logs every fault and is left out.
    static const MapAsset& Asset(int mode);
    // A template that builds `document`'s level.
    static std::unique_ptr<LevelTemplate> MakeTemplate(LevelDocument document);
};
