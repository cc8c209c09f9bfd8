// The shipped program on a save whose writes start failing after start-up, as
// on a disk that fills up. The failure is told on screen once and written to
// the problem log, the game plays on, and once writes work again the next
// commit holds everything played. A quit whose last save failed, and a start
// on a store that cannot be written, end with exit codes of their own.
//
// The disk's failure is injected under SQLite through the program's own
// trial setting (CROWDRUN_SAVE_WRITES_FAIL_WHILE), so this needs no root and
// no small file system.
#include "../game/data/DataTestSupport.h"
#include "RunningGame.h"
#include "SavedProgress.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kNoSaveStore = 3;
constexpr int kFinalSaveFailed = 6;

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes fail while the switch file exists.
class DiskSwitch {
public:
    explicit DiskSwitch(const TempFolder& folder) : file_(folder.path() / "disk-full") {}
    std::string Environment() const { return "CROWDRUN_SAVE_WRITES_FAIL_WHILE=" + file_.string(); }
    void Fail() { std::ofstream(file_).put('x'); }
    void Work() { std::filesystem::remove(file_); }

private:
    std::filesystem::path file_;
};

}  // namespace

TEST(FailingSave, IsToldOnceAndLoggedTheGamePlaysOnAndTheNextCommitHoldsEverything) {
    TempFolder folder;
    const std::filesystem::path save = folder.path() / "save";
    DiskSwitch disk(folder);
    RunningGame game(Autoplay(save, 4), {disk.Environment()});
    ASSERT_FALSE(game.WaitFor("level 1 ").empty());
    disk.Fail();
    EXPECT_EQ(game.WaitFor("notice: "), std::string("notice: ") + DataManager::kSaveFailedNotice);
    ASSERT_FALSE(game.WaitFor("level 3 ").empty()) << "the game plays on";
    disk.Work();

    EXPECT_EQ(game.Finish(), 0);
    // Other notices (a video offer not ready, say) may come too; this one comes once.
    EXPECT_EQ(game.Count(std::string("notice: ") + DataManager::kSaveFailedNotice), 1) << "told once, not at every save";
    ExpectProgressWhole(save, game.lines(), 4);
    const std::string log = Contents(save / "crowdrun.log");
    EXPECT_NE(log.find("failed, kept to be saved again: COMMIT: database or disk is full"), std::string::npos) << log;
    EXPECT_NE(log.find("Saving works again"), std::string::npos) << log;
}

TEST(FailingSave, AQuitWhoseSaveFailsAndAStartOnAStoreThatCannotBeWrittenExitNonZero) {
    TempFolder folder;
    const std::filesystem::path save = folder.path() / "save";
    DiskSwitch disk(folder);
    {
        RunningGame game(Autoplay(save, 2), {disk.Environment()});
        ASSERT_FALSE(game.WaitFor("level 1 ").empty());
        disk.Fail();
        EXPECT_EQ(game.Finish(), kFinalSaveFailed);
    }
    const Ran restart = RunProgram("--headless --frames 5 --save-dir '" + save.string() + "'", disk.Environment());
    EXPECT_EQ(restart.exitCode, kNoSaveStore);
    ASSERT_EQ(restart.lines.size(), 1u);
    EXPECT_NE(restart.lines[0].find("no save store can be opened"), std::string::npos) << restart.lines[0];
}
