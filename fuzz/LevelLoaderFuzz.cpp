// A level file as the game loads it: any bytes as the only level of the
// NORMAL list. A level the loader keeps must be one that ends: its finish
// within the bounded road and every count within its bound.
#include "FuzzInput.h"

#include "game/levels/LevelLoader.h"
#include "game/levels/LevelValidator.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("crowdrun-fuzz-levels-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        std::ofstream(path / "MapAsset_NORMAL.json") << R"({"levelsList": ["NORMAL_01.json"]})";
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(Folder() / "NORMAL_01.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::vector<std::string> faults;
    const std::vector<LevelDocument> levels = LevelLoader::LoadMode(Folder(), "NORMAL", faults);
    fuzz::Require(levels.size() <= 1);
    for (const LevelDocument& level : levels) {
        using Limits = LevelValidator::Limits;
        fuzz::Require(std::isfinite(level.road.FinishZ()) && level.road.FinishZ() <= level.road.EndZ());
        fuzz::Require(level.road.length <= Limits::kRoadLength);
        fuzz::Require(level.mapObstacle.cachedObstacleList.size() <= Limits::kObstacles);
        fuzz::Require(level.mapEntity.entityTempTFList.size() <= Limits::kMarkers);
    }
    return 0;
}
