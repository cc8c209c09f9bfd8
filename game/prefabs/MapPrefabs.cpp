/*
 * Supplies the level lists of the two modes and the pool rows for the road's objects. The first
 * call that needs levels loads both lists through Maps and keeps them until SetLevelFolder drops
 * them. Each level becomes a template that builds its scene objects on demand, from a document it
 * holds or from a file it reads at its first build.
 */
#include "game/prefabs/MapPrefabs.h"

#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/MapAssetDocument.h"
#include "game/prefabs/EffectPrefabs.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/prefabs/LevelBuilder.h"
#include "game/prefabs/ObstaclePrefabs.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

// A list and the templates it points at, kept for the whole run.
struct LoadedMap {
    // levelsList points into templates, so the two must live and go together. The unique_ptrs keep
    // those addresses fixed while the vector grows or the struct is moved.
    MapAsset asset;
    std::vector<std::unique_ptr<LevelTemplate>> templates;
};

void LogFaults(const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) rt::Log::Error("{}", fault);
}

LoadedMap Load(const std::filesystem::path& folder, std::string_view mode, LevelCheckCache& checked) {
    LoadedMap loaded;
    std::vector<std::string> faults;
    for (LevelLoader::Listed& level : LevelLoader::ListMode(folder, mode, faults, checked)) {
        // A level listed with its document is kept in memory; one listed without it leaves its
        // file to be read later.
        loaded.templates.push_back(level.document ? MapPrefabs::MakeTemplate(std::move(*level.document))
                                                  : MapPrefabs::MakeTemplate(level.file, level.sound));
        loaded.asset.levelsList.push_back(loaded.templates.back().get());
    }
    LogFaults(faults);
    return loaded;
}

std::optional<std::filesystem::path> levelFolderSetting;
std::optional<std::array<LoadedMap, 2>> loadedMaps;

std::array<LoadedMap, 2>& Maps() {
    if (loadedMaps) return *loadedMaps;
    const std::filesystem::path folder = MapPrefabs::LevelFolder();
    LevelCheckCache checked(DataManager::SaveFolder() / MapPrefabs::kCheckedLevelsFile);
    // Both modes record into the same cache, so it is saved after the second.
    loadedMaps.emplace(std::array<LoadedMap, 2>{Load(folder, MapAssetDocument::kModes[0], checked),
                                                Load(folder, MapAssetDocument::kModes[1], checked)});
    checked.Save();
    for (std::size_t mode = 0; mode < 2; ++mode) {
        if (!(*loadedMaps)[mode].asset.levelsList.empty()) continue;
        const std::string list = (folder / MapAssetDocument::FileName(MapAssetDocument::kModes[mode])).string();
        if ((*loadedMaps)[1 - mode].asset.levelsList.empty())
            rt::Log::Error("No playable level in {}, nor in the other mode's list: the game cannot start", list);
        else
            rt::Log::Error("No playable level in {}: the {} mode plays the {} levels", list,
                           MapAssetDocument::kModes[mode], MapAssetDocument::kModes[1 - mode]);
    }
    return *loadedMaps;
}

}  // namespace

// The 24 obstacle kinds must follow PoolType::Obstacle directly and in order: Obstacle + 7 is
// paired with the template O7.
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

std::filesystem::path MapPrefabs::LevelFolder() {
    return levelFolderSetting.value_or(std::filesystem::path(CROWDRUN_CONTENT_DIR) / "levels");
}

// Dropping the lists makes the next call read the new folder. References and template pointers
// obtained through Asset before this are no longer valid.
void MapPrefabs::SetLevelFolder(std::filesystem::path folder) {
    levelFolderSetting = std::move(folder);
    loadedMaps.reset();
}

// Any non-zero mode counts as 1. An empty list gives way to the other mode's: mode 1 without
// levels returns list 0. If both are empty the result is empty too, which HasPlayableLevel tells
// beforehand.
const MapAsset& MapPrefabs::Asset(int mode) {
    const std::array<LoadedMap, 2>& maps = Maps();
    const std::size_t chosen = mode != 0 ? 1 : 0;
    return maps[maps[chosen].asset.levelsList.empty() ? 1 - chosen : chosen].asset;
}

bool MapPrefabs::HasPlayableLevel() {
    const std::array<LoadedMap, 2>& maps = Maps();
    return !maps[0].asset.levelsList.empty() || !maps[1].asset.levelsList.empty();
}

std::unique_ptr<LevelTemplate> MapPrefabs::MakeTemplate(const std::filesystem::path& file,
                                                        const LevelCheckCache::Sound& sound) {
    // Read on the first build and kept: the file was sound when last checked
    // and is unchanged since.
    auto document = std::make_shared<std::optional<LevelDocument>>();
    return std::make_unique<LevelTemplate>(
        sound.levelName, sound.isBonusLevel, [file, document](rt::Transform* parent) -> rt::GameObject* {
            // The shared pointer lets copies of the lambda share one read. A failed load logs its
            // faults and returns null, and the next build tries the file again.
            if (!*document) {
                std::vector<std::string> faults;
                *document = LevelDocument::Load(file, faults);
                LogFaults(faults);
            }
            return *document ? LevelBuilder::Build(**document, parent) : nullptr;
        });
}

std::unique_ptr<LevelTemplate> MapPrefabs::MakeTemplate(LevelDocument document) {
    // Copied out first, because the call below moves the document and its arguments have no fixed
    // order of evaluation.
    const std::string name = document.levelName;
    const bool bonus = document.isBonusLevel;
    return std::make_unique<LevelTemplate>(
        name, bonus, [document = std::move(document)](rt::Transform* parent) {
            return LevelBuilder::Build(document, parent);
        });
}
