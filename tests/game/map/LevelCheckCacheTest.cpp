// The levels a start found sound are not read and checked again by the next
// one until their files change; a damaged cache is only a cache that knows
// nothing.
#include "../data/DataTestSupport.h"

#include "game/levels/LevelCheckCache.h"
#include "game/levels/LevelLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class LevelCheckCacheTest : public ::testing::Test {
protected:
    LevelCheckCacheTest() {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(CROWDRUN_CONTENT_DIR) / "levels"))
            std::filesystem::copy_file(entry.path(), levels_.path() / entry.path().filename());
    }
    // A start: the NORMAL list read with the cache file, which is then saved.
    std::vector<LevelLoader::Listed> Start() {
        LevelCheckCache checked(cacheFile_);
        faults_.clear();
        std::vector<LevelLoader::Listed> listed = LevelLoader::ListMode(levels_.path(), "NORMAL", faults_, checked);
        checked.Save();
        return listed;
    }
    static std::size_t Read(const std::vector<LevelLoader::Listed>& listed) {
        std::size_t read = 0;
        for (const auto& level : listed) read += level.document.has_value();
        return read;
    }

    TempFolder levels_;
    TempFolder save_;
    std::filesystem::path cacheFile_ = save_.path() / "checked_levels.json";
    std::vector<std::string> faults_;
};

TEST_F(LevelCheckCacheTest, ASecondStartReadsOnlyTheLevelsChangedSince) {
    const std::vector<LevelLoader::Listed> first = Start();
    ASSERT_GT(first.size(), 2u);
    EXPECT_EQ(Read(first), first.size()) << "the first start reads and checks them all";

    const std::vector<LevelLoader::Listed> second = Start();
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(Read(second), 0u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].file, first[i].file);
        EXPECT_EQ(second[i].sound.levelName, first[i].document->levelName);
        EXPECT_EQ(second[i].sound.isBonusLevel, first[i].document->isBonusLevel);
    }

    // A level broken since is read again and left out; the others still come from the cache.
    std::ofstream(first[1].file, std::ios::trunc) << "{ not a level";
    const std::vector<LevelLoader::Listed> third = Start();
    EXPECT_EQ(third.size(), first.size() - 1);
    EXPECT_EQ(Read(third), 0u);
    EXPECT_FALSE(faults_.empty());
}

TEST_F(LevelCheckCacheTest, VerdictsOfAnotherBuildOfTheGameAreNotTrusted) {
    Start();
    std::ifstream in(cacheFile_);
    nlohmann::json cache = nlohmann::json::parse(in);
    in.close();
    ASSERT_TRUE(cache.contains("build"));
    cache["build"] = "another build";
    std::ofstream(cacheFile_, std::ios::trunc) << cache.dump();

    const std::vector<LevelLoader::Listed> listed = Start();
    EXPECT_EQ(Read(listed), listed.size()) << "every level is checked again";
    EXPECT_EQ(Read(Start()), 0u) << "and then trusted again";
}

TEST_F(LevelCheckCacheTest, ADamagedCacheFileIsOnlyACacheThatKnowsNothing) {
    Start();
    for (const char* damage : {"", "[1, 2", R"({"levels": [{"file": 3}, 7, "x"]})"}) {
        std::ofstream(cacheFile_, std::ios::trunc) << damage;
        const std::vector<LevelLoader::Listed> listed = Start();
        EXPECT_EQ(Read(listed), listed.size()) << "'" << damage << "'";
        EXPECT_TRUE(faults_.empty()) << "'" << damage << "'";
    }
}

}  // namespace
