// The shipped program, headless and autoplayed, stopped by a signal at random
// moments and started again on the same save folder, trial after trial. After
// every trial the store must open as it is, nothing may have been moved or
// copied aside, and the store must hold at least what the printed level lines
// promised: the gold they added up and one level id per won level. It may be
// one win ahead (a win whose gold had landed when the signal came, but whose
// line waits for the next level to start), never behind.
//
// Seeded and bounded: CROWDRUN_KILL_TRIALS (default 6 per signal) sets the
// number of trials; each lasts at most kLongestRun of wall-clock time.
//
// Then the win screen: the program is killed at each write to the store from
// the win to its claim (CROWDRUN_SAVE_KILL_AT_WRITE), one trial per write,
// and started again. A won level is never played again, and its gold is paid
// exactly once: the store holds the debt or the gold, never both or neither.
#include "../game/data/DataTestSupport.h"

#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

constexpr Millis kLongestRun{2500};
constexpr Millis kLongestLoad{60000};

struct Stopped {
    std::vector<std::string> levelLines;
    bool exited = false;  // rather than killed
    int exitCode = -1;
    int signal = 0;
};

// Whether `pid` has a handler of its own for `signal` (its caught-signals mask).
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0) return ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1u) != 0;
    return false;
}

// Runs the autoplay on `saveDir` and sends `signal` after `delay`. A signal
// the game catches is timed from when its handler is in place: before that
// the process is still being loaded (slow under the sanitizers on a busy
// machine), and the system's default action, not the game, would answer it.
Stopped RunAndStop(const std::filesystem::path& saveDir, int seed, Millis delay, int signal) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        freopen("/dev/null", "w", stderr);
        const std::string seedText = std::to_string(seed), dir = saveDir.string();
        execl(CROWDRUN_BINARY, CROWDRUN_BINARY, "--headless", "--autoplay", "--seed", seedText.c_str(), "--save-dir",
              dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    const auto loadedBy = Clock::now() + kLongestLoad;
    while (signal != SIGKILL && !Catches(child, signal) && Clock::now() < loadedBy)
        std::this_thread::sleep_for(Millis(5));
    const auto deadline = Clock::now() + delay;
    bool sent = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
        if (!sent && left <= 0) {
            kill(child, signal);
            sent = true;
        }
        pollfd wait{out[0], POLLIN, 0};
        if (poll(&wait, 1, sent ? 1000 : static_cast<int>(left)) <= 0) continue;
        char buffer[4096];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;  // the program is gone
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);

    Stopped stopped;
    stopped.exited = WIFEXITED(status);
    stopped.exitCode = stopped.exited ? WEXITSTATUS(status) : -1;
    stopped.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        if (text.compare(start, 6, "level ") == 0) stopped.levelLines.push_back(text.substr(start, end - start));
    return stopped;
}

struct Progress {
    std::int64_t gold = 0;
    int levelId = 1;
};

// Opens the store as the game would and reads what the trials rely on.
Progress ReadStore(const std::filesystem::path& saveDir, std::vector<std::string>& asideProblems) {
    rt::SaveStore store = *rt::SaveStore::Open(saveDir);
    for (const auto& entry : std::filesystem::directory_iterator(saveDir))
        if (entry.path().filename().string().starts_with("save.db.broken-"))
            asideProblems.push_back("moved aside: " + entry.path().string());
    auto aside = store.database().Prepare("SELECT key FROM records WHERE key LIKE '%.unreadable-%'");
    while (aside.Step()) asideProblems.push_back("copied aside: " + aside.ColumnText(0));

    Progress progress;
    if (auto currency = store.Read("DataCurrency")) progress.gold = (*currency)["dataList"][1].get<std::int64_t>();
    if (auto level = store.Read("DataLevel")) progress.levelId = (*level)["currentLevelId"].get<int>();
    return progress;
}

// What the printed lines promise on top of where the trial started.
Progress Promised(const Progress& start, const std::vector<std::string>& lines) {
    static const std::regex line(R"(^level \d+ \S+( bonus| castle)? (won|lost) .* gold=([+-]\d+) )");
    Progress promised = start;
    for (const std::string& l : lines) {
        std::smatch m;
        if (!std::regex_search(l, m, line)) {
            ADD_FAILURE() << "not a level line: " << l;
            continue;
        }
        if (m[2] == "won") ++promised.levelId;
        promised.gold += std::stoll(m[3]);
    }
    return promised;
}

int Trials() {
    const char* text = std::getenv("CROWDRUN_KILL_TRIALS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : 6;
}

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class KillTrial : public testing::TestWithParam<SignalCase> {};

TEST_P(KillTrial, TheStoreHoldsWhatThePrintedLinesPromised) {
    const SignalCase& c = GetParam();
    TempFolder save;
    std::mt19937 random(static_cast<std::uint32_t>(c.signal) * 7919u);
    std::uniform_int_distribution<int> delay(150, static_cast<int>(kLongestRun.count()));

    Progress before;
    int printed = 0, ahead = 0;
    for (int trial = 0; trial < Trials(); ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const Stopped stopped = RunAndStop(save.path(), trial + 1, Millis(delay(random)), c.signal);
        if (c.signal == SIGKILL) {
            EXPECT_EQ(stopped.signal, SIGKILL);
        } else {
            EXPECT_TRUE(stopped.exited) << "killed by signal " << stopped.signal;
            EXPECT_EQ(stopped.exitCode, 0);
        }

        std::vector<std::string> aside;
        const Progress stored = ReadStore(save.path(), aside);
        EXPECT_TRUE(aside.empty()) << aside.front();
        const Progress promised = Promised(before, stopped.levelLines);
        EXPECT_GE(stored.gold, promised.gold) << "gold the lines promised is missing";
        EXPECT_GE(stored.levelId, promised.levelId) << "a won level is missing";
        EXPECT_LE(stored.levelId, promised.levelId + 1) << "more wins than one unprinted";
        printed += static_cast<int>(stopped.levelLines.size());
        ahead += stored.levelId > promised.levelId ? 1 : 0;
        before = stored;
    }
    std::cout << c.name << ": " << Trials() << " trials, " << printed << " level lines, final gold " << before.gold
              << ", level id " << before.levelId << ", " << ahead << " trials one win ahead of their lines\n";
}

// The level, wallet and debt of a save folder after a kill.
struct WinState {
    int levelId = 1;
    std::int64_t gold = 0;
    std::int64_t owed = 0;
};

WinState ReadWinState(const std::filesystem::path& saveDir) {
    rt::SaveStore store = *rt::SaveStore::Open(saveDir);
    WinState state;
    if (auto currency = store.Read("DataCurrency")) state.gold = (*currency)["dataList"][1].get<std::int64_t>();
    if (auto level = store.Read("DataLevel")) {
        state.levelId = (*level)["currentLevelId"].get<int>();
        state.owed = level->value("unclaimedWinGold", 0);
    }
    return state;
}

int RunProgram(const std::string& environment, const std::string& arguments) {
    const std::string command = environment + " " + CROWDRUN_BINARY + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1);
}

// The first level of a fresh save, killed just before the store's write number `write`.
WinState KilledAtWrite(const std::filesystem::path& saveDir, long write) {
    std::filesystem::remove_all(saveDir);
    RunProgram("CROWDRUN_SAVE_KILL_AT_WRITE=" + std::to_string(write),
               "--headless --autoplay --seed 1 --levels 1 --save-dir '" + saveDir.string() + "'");
    return ReadWinState(saveDir);
}

TEST(KillTrialAtTheClaim, AWinIsNeverReplayedAndItsGoldIsPaidOnceWhateverWriteTheKillHits) {
    TempFolder folder;
    const std::filesystem::path save = folder.path() / "save";
    // Writes are counted from the start, so where the win lands is found, not
    // assumed: the start-up's own writes depend on the date (the reminders
    // planned for the rest of the month).
    long before = 0, after = 64;
    while (KilledAtWrite(save, after).levelId == 1) {
        before = after;
        after *= 2;
        ASSERT_LT(after, 1L << 16) << "the first level was never won";
    }
    while (after - before > 1) {
        const long middle = (before + after) / 2;
        (KilledAtWrite(save, middle).levelId == 1 ? before : after) = middle;
    }
    // Killed before write `after`, the win has landed; before `before`, not yet.
    const WinState won = KilledAtWrite(save, after);
    ASSERT_GT(won.owed, 0) << "the win lands with its gold owed";

    std::cout << "kill before write | level | gold | owed | after a restart: level | gold\n";
    bool claimed = false;
    for (long write = before; !claimed; ++write) {
        SCOPED_TRACE("killed before write " + std::to_string(write));
        ASSERT_LT(write, after + 400) << "the win was never claimed";
        const WinState killed = KilledAtWrite(save, write);
        claimed = killed.levelId == 2 && killed.owed == 0;
        if (write == before) {
            EXPECT_EQ(killed.levelId, 1);  // the win had not landed: the level is played again, rightly
            EXPECT_EQ(killed.owed, 0);
        } else if (!claimed) {
            EXPECT_EQ(killed.levelId, 2);
            // The plain gold, or the multiplied one once a video claim is pressed.
            EXPECT_GE(killed.owed, won.owed) << "the debt is whole";
            EXPECT_EQ(killed.gold, won.gold) << "and nothing of it is paid yet";
        } else {
            EXPECT_GE(killed.gold, won.gold + won.owed) << "claimed: the gold is paid";
        }
        EXPECT_EQ(RunProgram("", "--headless --frames 400 --save-dir '" + save.string() + "'"), 0);
        const WinState restarted = ReadWinState(save);
        std::cout << write << " | " << killed.levelId << " | " << killed.gold << " | " << killed.owed << " | "
                  << restarted.levelId << " | " << restarted.gold << "\n";
        EXPECT_EQ(restarted.levelId, killed.levelId) << "a start never takes a win back";
        EXPECT_EQ(restarted.owed, 0) << "a start pays what is owed";
        EXPECT_EQ(restarted.gold, killed.gold + killed.owed) << "paid exactly once";
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, KillTrial,
                         testing::Values(SignalCase{"SIGKILL", SIGKILL}, SignalCase{"SIGTERM", SIGTERM},
                                         SignalCase{"SIGHUP", SIGHUP}),
                         [](const testing::TestParamInfo<SignalCase>& param) { return std::string(param.param.name); });

}  // namespace
