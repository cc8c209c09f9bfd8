#include "game/prefabs/MapPrefabs.h"

#include "engine/core/Log.h"
#include "game/levels/MapAssetDocument.h"
#include "game/prefabs/EffectPrefabs.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/prefabs/LevelBuilder.h"
#include "game/prefabs/ObstaclePrefabs.h"

#include <array>
#include <string>
#include <vector>

namespace {

// A list and the templates it points at, kept for the whole run.
struct LoadedMap {
    MapAsset asset;
    std::vector<std::unique_ptr<LevelTemplate>> templates;
};

void LogFaults(const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) rt::Log::Error("{}", fault);
}

LoadedMap Load(std::string_view mode) {
    LoadedMap loaded;
    const std::filesystem::path folder = MapPrefabs::LevelFolder();
    std::vector<std::string> faults;
    const std::optional<MapAssetDocument> list = MapAssetDocument::Load(folder / MapAssetDocument::FileName(mode), faults);
    if (list) {
        for (const std::string& file : list->levelsList) {
            std::optional<LevelDocument> document = LevelDocument::Load(folder / file, faults);
            if (!document) continue;
            loaded.templates.push_back(MapPrefabs::MakeTemplate(std::move(*document)));
            loaded.asset.levelsList.push_back(loaded.templates.back().get());
        }
    }
    LogFaults(faults);
    return loaded;
}

}  // namespace

void RegisterMapPrefabs(PoolAsset& poolAsset) {
    for (int n = 1; n <= 24; ++n)
        poolAsset.Add(static_cast<PoolType>(static_cast<int>(PoolType::Obstacle) + n),
                      ObstaclePrefabs::Template("O" + std::to_string(n)));
    poolAsset.Add(PoolType::Item_I1, &ItemPrefabs::Coin());
    poolAsset.Add(PoolType::Item_I2, &ItemPrefabs::Jump());
    poolAsset.Add(PoolType::Item_I3, &ItemPrefabs::SpeedUp());
    poolAsset.Add(PoolType::Item_I4, &ItemPrefabs::Key());
    for (PoolType kind : EffectPrefabs::Kinds()) poolAsset.Add(kind, EffectPrefabs::Template(kind));
}

std::filesystem::path MapPrefabs::LevelFolder() { return std::filesystem::path(CROWDRUN_CONTENT_DIR) / "levels"; }

const MapAsset& MapPrefabs::Asset(int mode) {
    static const std::array<LoadedMap, 2> maps{Load(MapAssetDocument::kModes[0]), Load(MapAssetDocument::kModes[1])};
    return maps[mode != 0 ? 1 : 0].asset;
}

std::unique_ptr<LevelTemplate> MapPrefabs::MakeTemplate(LevelDocument document) {
    const std::string name = document.levelName;
    const bool bonus = document.isBonusLevel;
    return std::make_unique<LevelTemplate>(
        name, bonus, [document = std::move(document)](rt::Transform* parent) {
            return LevelBuilder::Build(document, parent);
        });
}
