/*
 * Turns a mode's map asset list into levels, in list order, leaving out those that fail to load or
 * validate and reporting why in `faults`. ListMode does the work and records levels that pass in
 * the caller's cache, so a later call with that cache can skip them; LoadMode starts from an empty
 * cache and keeps just the documents.
 */
#include "game/levels/LevelLoader.h"

#include "game/levels/LevelValidator.h"
#include "game/levels/MapAssetDocument.h"

#include <optional>
#include <utility>

std::vector<LevelDocument> LevelLoader::LoadMode(const std::filesystem::path& folder, std::string_view mode,
                                                 std::vector<std::string>& faults) {
    LevelCheckCache knowsNothing;
    std::vector<LevelDocument> levels;
    for (Listed& listed : ListMode(folder, mode, faults, knowsNothing)) levels.push_back(std::move(*listed.document));
    return levels;
}

std::vector<LevelLoader::Listed> LevelLoader::ListMode(const std::filesystem::path& folder, std::string_view mode,
                                                       std::vector<std::string>& faults, LevelCheckCache& checked) {
    std::vector<Listed> levels;
    const std::string listName = MapAssetDocument::FileName(mode);
    // The list's own faults (a name that is not a plain file name, too many
    // entries) drop only those entries; the rest still load.
    const std::optional<MapAssetDocument> list = MapAssetDocument::Load(folder / listName, faults);
    // Without a list the loop runs zero times, and the result is empty.
    for (const std::string& file : list ? list->levelsList : std::vector<std::string>{}) {
        const std::filesystem::path path = folder / file;
        // A hit skips parsing and validation, so the entry has no document, just the cached name
        // and bonus flag.
        if (const LevelCheckCache::Sound* known = checked.Find(path)) {
            levels.push_back({path, *known, std::nullopt});
            continue;
        }
        std::vector<std::string> levelFaults;
        std::optional<LevelDocument> level = LevelDocument::Load(path, levelFaults);
        if (level && levelFaults.empty()) levelFaults = LevelValidator::Validate(*level, file);
        if (level && levelFaults.empty()) {
            LevelCheckCache::Sound sound{level->levelName, level->isBonusLevel};
            // Must precede the push_back, which moves `sound` away.
            checked.Remember(path, sound);
            levels.push_back({path, std::move(sound), std::move(level)});
            continue;
        }
        // Rejected levels aren't remembered here.
        faults.insert(faults.end(), levelFaults.begin(), levelFaults.end());
        faults.push_back(file + ": (file): left out of the " + std::string(mode) + " levels");
    }
    return levels;
}
