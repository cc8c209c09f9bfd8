// The shipped program, headless, played by its autoplay: what it prints and
// what it leaves in the save store.
#include "../game/data/DataTestSupport.h"

#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What one run of the program left behind. The exit code stays -1 if the process could not be
// started or did not exit normally, and the summary stays empty if none was printed.
struct Played {
    int exitCode = -1;
    std::vector<std::string> levelLines;
    std::string summary;
};

// Runs the program to its end and sorts its output by line prefix. `extra` is joined directly to
// --autoplay, so it must begin with a space, as in " --race". Error output is discarded and
// doesn't reach the checks.
Played Autoplay(const std::filesystem::path& saveDir, int levels, int seed, const std::string& extra = "") {
    const std::string command = std::string(CROWDRUN_BINARY) + " --headless --autoplay" + extra + " --levels " +
                                std::to_string(levels) + " --seed " + std::to_string(seed) + " --save-dir '" +
                                saveDir.string() + "' 2>/dev/null";
    Played run;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    char buffer[512];
    // fgets keeps the newline, which is why the line patterns in the tests end in \n. A line
    // longer than 511 characters would arrive in pieces.
    while (fgets(buffer, sizeof buffer, out)) {
        const std::string line(buffer);
        if (line.rfind("level ", 0) == 0 || line.rfind("race stage ", 0) == 0) run.levelLines.push_back(line);
        if (line.rfind("summary ", 0) == 0) run.summary = line;
    }
    // pclose waits for the program to finish, so the save folder can be read once Autoplay
    // returns.
    const int status = pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The whole number after `name=`, sign included: "gold=+35" gives 35. A decimal is cut at its
// point. A missing field gives -999999, so that a comparison with a real amount fails instead of
// passing on 0.
int Field(const std::string& line, const std::string& name) {
    std::smatch m;
    const std::regex field(name + R"(=([+-]?\d+))");
    return std::regex_search(line, m, field) ? std::stoi(m[1]) : -999999;
}

// Anchored to the start of the line, so a race stage line gives -1.
int LevelNumber(const std::string& line) {
    std::smatch m;
    static const std::regex number(R"(^level (\d+) )");
    return std::regex_search(line, m, number) ? std::stoi(m[1]) : -1;
}

struct Saved {
    int gold = 0;
    int gems = 0;
    int levelId = 0;
};

// Opens the store anew from disk. A record that is absent leaves its fields at 0; in dataList,
// entry 1 is read as the gold and entry 2 as the gems.
Saved Read(const std::filesystem::path& saveDir) {
    rt::SaveStore store = *rt::SaveStore::Open(saveDir);
    Saved saved;
    if (auto currency = store.Read("DataCurrency")) saved.gold = (*currency)["dataList"][1].get<int>();
    if (auto currency = store.Read("DataCurrency")) saved.gems = (*currency)["dataList"][2].get<int>();
    if (auto level = store.Read("DataLevel")) saved.levelId = (*level)["currentLevelId"].get<int>();
    return saved;
}

// Two runs share one save folder. The first has to bank exactly the gold it reports, and the
// second has to start at the level the first announced as next.
TEST(AutoplayRun, TenLevelsPrintTheirLinesAndTheStoreHoldsTheGoldPaidAndASecondRunGoesOn) {
    TempFolder save;
    const Played first = Autoplay(save.path(), 10, 1);
    EXPECT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.levelLines.size(), 10u);
    ASSERT_FALSE(first.summary.empty());
    // regex_match needs the whole line to fit, newline included, so an added or reordered field
    // fails here. The bonus or castle word is optional.
    const std::regex line(
        R"(level \d+ (NORMAL|HARD)( bonus| castle)? (won|lost) )"
        R"(crowd=\d+ coins=\d+ factor=\d+\.\d gold=[+-]\d+ time=\d+\.\ds\n)");
    for (const std::string& l : first.levelLines) EXPECT_TRUE(std::regex_match(l, line)) << l;
    const auto castles = std::count_if(first.levelLines.begin(), first.levelLines.end(), [](const std::string& l) {
        return l.find(" castle ") != std::string::npos;
    });
    EXPECT_GE(castles, 1) << "the third level of each list is a castle level";
    EXPECT_EQ(Field(first.summary, "levels"), 10);

    const Saved afterFirst = Read(save.path());
    EXPECT_EQ(afterFirst.gold, Field(first.summary, "gold")) << "a fresh save starts with no gold";
    EXPECT_GT(afterFirst.levelId, 10);

    const Played second = Autoplay(save.path(), 2, 2);
    EXPECT_EQ(second.exitCode, 0);
    ASSERT_EQ(second.levelLines.size(), 2u);
    EXPECT_EQ(LevelNumber(second.levelLines[0]), Field(first.summary, "next_level"));
    const Saved afterSecond = Read(save.path());
    // Gold carries over between runs while a summary counts its own run, so the difference is
    // compared and not the total.
    EXPECT_EQ(afterSecond.gold - afterFirst.gold, Field(second.summary, "gold"));
    EXPECT_GT(afterSecond.levelId, afterFirst.levelId);
}

// Checks the gems three ways: the sum over the stage lines, the summary and the saved balance must
// agree.
TEST(AutoplayRun, TheRaceAutoplayEntersFromHomeAndPrintsALinePerStageWithTheGemsItBanked) {
    TempFolder save;
    const Played run = Autoplay(save.path(), 3, 1, " --race");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.levelLines.size(), 3u);
    const std::regex line(R"(race stage (\d+) (won|lost) alive=\d+ target=\d+ gems=\+\d+ time=\d+\.\ds\n)");
    int gems = 0;
    int expectedStage = 1;
    for (const std::string& l : run.levelLines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l, m, line)) << l;
        EXPECT_EQ(std::stoi(m[1]), expectedStage) << l;
        // A win moves on one stage and a loss goes back to the first: won, won, lost must print
        // stages 1, 2, 3, and a further line would be stage 1.
        expectedStage = m[2] == "won" ? expectedStage + 1 : 1;
        gems += Field(l, "gems");
    }
    EXPECT_EQ(Field(run.summary, "gems"), gems);
    EXPECT_EQ(Read(save.path()).gems, gems) << "a fresh save starts with no gems";
}

TEST(AutoplayRun, ModeAndLevelFromTheCommandLineAreWhereAFreshSaveStartsAndAreStored) {
    TempFolder save;
    const Played bonus = Autoplay(save.path(), 1, 1, " --mode HARD --level 5");
    EXPECT_EQ(bonus.exitCode, 0);
    ASSERT_EQ(bonus.levelLines.size(), 1u);
    // The level given and the number printed can differ: 5 in HARD prints as level 4 with the
    // bonus mark, while 2 in NORMAL prints as 2.
    EXPECT_EQ(bonus.levelLines[0].rfind("level 4 HARD bonus ", 0), 0u) << bonus.levelLines[0];
    // At least 5 and not exactly 5, so the check also holds if the run moves the saved level on.
    EXPECT_GE(Read(save.path()).levelId, 5);

    // The same folder already holds a level of 5 or more, so this shows that the arguments win
    // over saved progress.
    const Played normal = Autoplay(save.path(), 1, 1, " --mode NORMAL --level 2");
    ASSERT_EQ(normal.levelLines.size(), 1u);
    EXPECT_EQ(normal.levelLines[0].rfind("level 2 NORMAL ", 0), 0u) << normal.levelLines[0];
}

// This seed loses the castle in its first try of the castle level: the retry
// reaches the castle with its crowd and takes it.
TEST(AutoplayRun, ACastleLevelLostThenRetriedReachesItsCastleWithItsCrowd) {
    TempFolder save;
    const Played run = Autoplay(save.path(), 2, 3, " --mode HARD --level 23");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.levelLines.size(), 2u);
    // Stops the test if the first try isn't a castle loss, because the checks below only mean
    // something for a retry.
    ASSERT_NE(run.levelLines[0].find(" castle lost "), std::string::npos)
        << "the seed no longer loses its first castle, so this case shows nothing: " << run.levelLines[0];
    // The same number on both lines shows the level was played again and not skipped.
    EXPECT_EQ(LevelNumber(run.levelLines[1]), LevelNumber(run.levelLines[0]));
    EXPECT_NE(run.levelLines[1].find(" castle won "), std::string::npos) << run.levelLines[1];
    EXPECT_GT(Field(run.levelLines[1], "crowd"), 0) << run.levelLines[1];
}

}  // namespace
