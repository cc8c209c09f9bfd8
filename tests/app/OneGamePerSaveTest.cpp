// Two copies of the shipped program on one save folder: a double launch, a
// click on a reminder while the game runs, the reminder deliverer's timer
// firing mid-game. Only the first game writes progress; the second says in
// one line that the game is running and leaves with exit code 5; the
// deliverer works beside it; the first game's progress is whole.
#include "../game/data/DataTestSupport.h"

#include "engine/platform/LocalNotifications.h"
#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr int kAlreadyRunning = 5;

// The game, autoplayed headless on a folder, read line by line as it plays.
class RunningGame {
public:
    RunningGame(const std::filesystem::path& saveDir, int levels) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            freopen("/dev/null", "w", stderr);
            const std::string levelText = std::to_string(levels), dir = saveDir.string();
            execl(CROWDRUN_BINARY, CROWDRUN_BINARY, "--headless", "--autoplay", "--seed", "1", "--levels",
                  levelText.c_str(), "--save-dir", dir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        out_ = fdopen(out[0], "r");
    }
    ~RunningGame() { Finish(); }

    // The next line that starts with `prefix`, read as the game prints it;
    // empty if the game ended first.
    std::string WaitFor(const std::string& prefix) {
        char buffer[1024];
        while (out_ && fgets(buffer, sizeof buffer, out_)) {
            lines_.emplace_back(buffer);
            if (lines_.back().starts_with(prefix)) return lines_.back();
        }
        return {};
    }

    int Finish() {
        if (pid_ <= 0) return exitCode_;
        WaitFor("\x01");  // to the end
        if (out_) fclose(out_);
        out_ = nullptr;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    std::vector<std::string> lines_;
    int exitCode_ = -1;
};

struct Ran {
    int exitCode = -1;
    std::vector<std::string> lines;  // stdout and stderr
};

Ran RunProgram(const std::string& arguments) {
    Ran ran;
    const std::string command = "DBUS_SESSION_BUS_ADDRESS= XDG_RUNTIME_DIR=/nonexistent " +
                                std::string(CROWDRUN_BINARY) + " " + arguments + " 2>&1";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return ran;
    char buffer[1024];
    while (fgets(buffer, sizeof buffer, out)) ran.lines.emplace_back(buffer);
    const int status = pclose(out);
    ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

std::string SaveDirOption(const TempFolder& folder) { return "--save-dir '" + folder.path().string() + "'"; }

// The gold the summary line says the run earned.
std::int64_t SummaryGold(const std::vector<std::string>& lines) {
    static const std::regex summary(R"(^summary .* gold=([+-]\d+) )");
    std::smatch m;
    for (const std::string& line : lines)
        if (std::regex_search(line, m, summary)) return std::stoll(m[1]);
    ADD_FAILURE() << "no summary line";
    return -1;
}

void ExpectProgressWhole(const TempFolder& folder, const std::vector<std::string>& lines, int levelsWon) {
    rt::SaveStore store(folder.path());
    const auto wallet = store.Read("DataCurrency");
    const auto level = store.Read("DataLevel");
    ASSERT_TRUE(wallet && level);
    EXPECT_EQ((*wallet)["dataList"][1].get<std::int64_t>(), SummaryGold(lines));
    EXPECT_EQ((*level)["currentLevelId"].get<int>(), 1 + levelsWon);
}

rt::LocalNotifications Reminders(const TempFolder& folder) {
    return rt::LocalNotifications(folder.path(), [] { return rt::DateTime::Now(); },
                                  rt::DesktopNotifications("crowdrun", "Play"));
}

}  // namespace

TEST(OneGamePerSave, ASecondGameSaysTheFirstIsRunningAndLeavesItsProgressWhole) {
    TempFolder folder;
    RunningGame first(folder.path(), 2);
    ASSERT_FALSE(first.WaitFor("level 1 ").empty());

    const Ran second = RunProgram("--headless --autoplay --levels 1 " + SaveDirOption(folder));
    EXPECT_EQ(second.exitCode, kAlreadyRunning);
    ASSERT_EQ(second.lines.size(), 1u);
    EXPECT_NE(second.lines[0].find("the game is already running"), std::string::npos) << second.lines[0];

    EXPECT_EQ(first.Finish(), 0);
    ExpectProgressWhole(folder, first.lines(), 2);

    // Gone with the first game, the lock lets the next one in.
    EXPECT_EQ(RunProgram("--headless --frames 5 " + SaveDirOption(folder)).exitCode, 0);
}

TEST(OneGamePerSave, AReminderClickWhileTheGameRunsWritesNothingAndTheDelivererWorksBesideIt) {
    TempFolder folder;
    std::int64_t shown = 0;
    {
        rt::LocalNotifications reminders = Reminders(folder);
        for (const char* group : {"daily_noon", "daily_evening"}) {
            std::optional<rt::LocalNotification> reminder = reminders.CreateNotification();
            ASSERT_TRUE(reminder.has_value());
            reminder->title = group;
            reminder->group = group;
            reminder->deliveryTime = rt::DateTime::Now().AddSeconds(-60);
            reminders.Schedule(*reminder);
        }
        ASSERT_EQ(reminders.DeliverDue(), 2);  // no bus here: marked shown
        shown = reminders.Displayed().front().id;
    }

    RunningGame game(folder.path(), 2);
    ASSERT_FALSE(game.WaitFor("level 1 ").empty());

    // A game started from a click would take the shown reminders down.
    const Ran clicked = RunProgram("--headless --from-notification " + std::to_string(shown) + " " + SaveDirOption(folder));
    EXPECT_EQ(clicked.exitCode, kAlreadyRunning);
    ASSERT_EQ(clicked.lines.size(), 1u);
    EXPECT_NE(clicked.lines[0].find("the game is already running"), std::string::npos) << clicked.lines[0];
    EXPECT_EQ(Reminders(folder).Displayed().size(), 2u);

    // The user timer's deliverer is no second game: it runs and records.
    const Ran delivered = RunProgram("--deliver-notifications " + SaveDirOption(folder));
    EXPECT_EQ(delivered.exitCode, 0);

    EXPECT_EQ(game.Finish(), 0);
    ExpectProgressWhole(folder, game.lines(), 2);
    EXPECT_EQ(Reminders(folder).Displayed().size(), 2u);
}
