#include "game/levels/LevelCheckCache.h"

#include "game/levels/JsonFile.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace {

// Which build of the game made the verdicts: another build may check by
// other rules, so it trusts none of them. Told by the program file's size and
// time of writing; where the program has no file of its own (the web page),
// the level files it packs carry the build's time themselves.
std::string GameBuild() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "";
    const std::uintmax_t size = std::filesystem::file_size(program, error);
    if (error) return "";
    const auto written = std::filesystem::last_write_time(program, error);
    if (error) return "";
    return std::to_string(size) + "@" + std::to_string(static_cast<long long>(written.time_since_epoch().count()));
}

}  // namespace

LevelCheckCache::LevelCheckCache(std::filesystem::path file) : file_(std::move(file)), build_(GameBuild()) {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) return;
    std::vector<std::string> ignored;
    const std::optional<nlohmann::json> json = JsonFile::Read(file_, ignored);
    if (!json || !json->is_object() || !json->contains("levels") || !(*json)["levels"].is_array()) return;
    if (!json->contains("build") || !(*json)["build"].is_string() || (*json)["build"].get<std::string>() != build_) {
        changed_ = true;  // written again for this build
        return;
    }
    for (const nlohmann::json& row : (*json)["levels"]) {
        if (!row.is_object()) continue;
        const auto text = [&row](const char* key) { return row.contains(key) && row[key].is_string(); };
        const auto number = [&row](const char* key) { return row.contains(key) && row[key].is_number_integer(); };
        if (!text("file") || !text("levelName") || !number("size") || !number("written") ||
            !row.contains("isBonusLevel") || !row["isBonusLevel"].is_boolean())
            continue;
        Entry entry;
        entry.stamp = {row["size"].get<std::uintmax_t>(), row["written"].get<std::int64_t>()};
        entry.sound = {row["levelName"].get<std::string>(), row["isBonusLevel"].get<bool>()};
        entries_[row["file"].get<std::string>()] = std::move(entry);
    }
}

bool LevelCheckCache::StampOf(const std::filesystem::path& level, Stamp& stamp) {
    std::error_code error;
    stamp.size = std::filesystem::file_size(level, error);
    if (error) return false;
    const auto written = std::filesystem::last_write_time(level, error);
    if (error) return false;
    stamp.written = static_cast<std::int64_t>(written.time_since_epoch().count());
    return true;
}

const LevelCheckCache::Sound* LevelCheckCache::Find(const std::filesystem::path& level) const {
    const auto found = entries_.find(level.string());
    if (found == entries_.end()) return nullptr;
    Stamp now;
    if (!StampOf(level, now) || !(now == found->second.stamp)) return nullptr;
    return &found->second.sound;
}

void LevelCheckCache::Remember(const std::filesystem::path& level, Sound sound) {
    Entry entry;
    if (!StampOf(level, entry.stamp)) return;
    entry.sound = std::move(sound);
    entries_[level.string()] = std::move(entry);
    changed_ = true;
}

void LevelCheckCache::Save() const {
    if (!changed_ || file_.empty()) return;
    std::error_code error;
    if (!std::filesystem::is_directory(file_.parent_path(), error)) return;
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& [file, entry] : entries_)
        levels.push_back({{"file", file},
                          {"size", entry.stamp.size},
                          {"written", entry.stamp.written},
                          {"levelName", entry.sound.levelName},
                          {"isBonusLevel", entry.sound.isBonusLevel}});
    // Written aside and moved over the old one: a start cut short never leaves half a file.
    const std::filesystem::path written = file_.string() + ".new";
    {
        std::ofstream out(written, std::ios::trunc);
        out << nlohmann::json{{"build", build_}, {"levels", levels}}.dump();
        if (!out) return;
    }
    std::filesystem::rename(written, file_, error);
}
