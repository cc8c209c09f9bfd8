#include "game/levels/LevelLoader.h"

#include "game/levels/LevelValidator.h"
#include "game/levels/MapAssetDocument.h"

#include <optional>
#include <utility>

std::vector<LevelDocument> LevelLoader::LoadMode(const std::filesystem::path& folder, std::string_view mode,
                                                 std::vector<std::string>& faults) {
    std::vector<LevelDocument> levels;
    const std::string listName = MapAssetDocument::FileName(mode);
    // The list's own faults (a name that is not a plain file name, too many
    // entries) drop only those entries; the rest still load.
    const std::optional<MapAssetDocument> list = MapAssetDocument::Load(folder / listName, faults);
    for (const std::string& file : list ? list->levelsList : std::vector<std::string>{}) {
        std::vector<std::string> levelFaults;
        std::optional<LevelDocument> level = LevelDocument::Load(folder / file, levelFaults);
        if (level && levelFaults.empty()) levelFaults = LevelValidator::Validate(*level, file);
        if (level && levelFaults.empty()) {
            levels.push_back(std::move(*level));
            continue;
        }
        faults.insert(faults.end(), levelFaults.begin(), levelFaults.end());
        faults.push_back(file + ": (file): left out of the " + std::string(mode) + " levels");
    }
    return levels;
}
