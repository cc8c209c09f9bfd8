#include "engine/platform/StorePage.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace rt {

namespace {

std::string& OpenerSetting() {
    static std::string program = "xdg-open";
    return program;
}

bool HasGraphicalSession() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

// Starts `program url` detached: the child forks the opener and leaves at
// once, so the opener is nobody's zombie and the game waits for nothing but
// the exec itself. A close-on-exec pipe carries errno back if exec fails.
// Returns 0 or the error that kept the program from starting.
int Launch(const std::string& program, const std::string& url) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return errno;
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return error;
    }
    if (child == 0) {
        close(report[0]);
        const pid_t opener = fork();
        if (opener == 0) {
            char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
            execvp(argv[0], argv);
            const int error = errno;
            [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
            _exit(127);
        }
        if (opener < 0) {
            const int error = errno;
            [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
        }
        _exit(0);
    }
    close(report[1]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

void StorePage::SetOpener(std::string program) { OpenerSetting() = std::move(program); }

const std::string& StorePage::Opener() { return OpenerSetting(); }

void StorePage::Open(std::string_view url) {
    const std::string address(url);
    const std::string& program = OpenerSetting();
    if (program.empty() || !HasGraphicalSession()) {
        Log::Info("Store page: {}", address);
        return;
    }
    if (const int error = Launch(program, address); error != 0)
        Log::Error("Store page: could not run {} ({}); the page is {}", program, std::strerror(error), address);
}

}  // namespace rt
