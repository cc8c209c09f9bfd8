#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The shipped program started with `arguments` (and `environment`, NAME=value
// pairs added to the test's own), its standard output read line by line as it
// prints; its standard error goes to /dev/null.
class RunningGame {
public:
    explicit RunningGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            if (!freopen("/dev/null", "w", stderr)) _exit(126);
            for (const std::string& pair : environment) putenv(const_cast<char*>(pair.c_str()));
            std::vector<char*> argv{const_cast<char*>(CROWDRUN_BINARY)};
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(CROWDRUN_BINARY, argv.data());
            _exit(127);
        }
        close(out[1]);
        out_ = fdopen(out[0], "r");
    }
    ~RunningGame() { Finish(); }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Reads on to the next line that starts with `prefix`; empty if the game
    // ended first.
    std::string WaitFor(const std::string& prefix) {
        char buffer[1024];
        while (out_ && fgets(buffer, sizeof buffer, out_)) {
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n') line.pop_back();
            lines_.push_back(std::move(line));
            if (lines_.back().starts_with(prefix)) return lines_.back();
        }
        return {};
    }

    // Reads to the end and waits for the program: its exit code, -1 if a signal ended it.
    int Finish() {
        if (pid_ <= 0) return exitCode_;
        WaitFor("\x01");
        if (out_) fclose(out_);
        out_ = nullptr;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
    }

    const std::vector<std::string>& lines() const { return lines_; }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : lines_) n += line.starts_with(prefix) ? 1 : 0;
        return n;
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    std::vector<std::string> lines_;
    int exitCode_ = -1;
};

// The game autoplayed headless on a folder, seeded.
inline std::vector<std::string> Autoplay(const std::filesystem::path& saveDir, int levels) {
    return {"--headless", "--autoplay", "--seed", "1", "--levels", std::to_string(levels), "--save-dir",
            saveDir.string()};
}

struct Ran {
    int exitCode = -1;
    std::vector<std::string> lines;  // stdout and stderr
};

// Runs the program to its end, with no session bus; `arguments` and
// `environment` (NAME=value ...) pass through a shell.
inline Ran RunProgram(const std::string& arguments, const std::string& environment = "") {
    Ran ran;
    const std::string command = "DBUS_SESSION_BUS_ADDRESS= XDG_RUNTIME_DIR=/nonexistent " + environment + " " +
                                std::string(CROWDRUN_BINARY) + " " + arguments + " 2>&1";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return ran;
    char buffer[1024];
    while (fgets(buffer, sizeof buffer, out)) ran.lines.emplace_back(buffer);
    const int status = pclose(out);
    ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

