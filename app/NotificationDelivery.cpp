#include "app/NotificationDelivery.h"

#include "engine/core/Log.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/save/DateTime.h"
#include "game/services/NotificationManager.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// How long a shown reminder may wait for its click. A timer starting this
// every quarter of an hour finds the last one gone by then.
constexpr double kClickWaitSeconds = 600.0;

// Replaces this process with the game, started from reminder `id`. The
// arguments go to exec as they are: nothing passes through a shell.
int StartGameFrom(const std::filesystem::path& saveDir, std::int64_t id) {
    std::string program = "crowdrun";
    std::string saveOption = "--save-dir";
    std::string folder = saveDir.string();
    std::string fromOption = "--from-notification";
    std::string idText = std::to_string(id);
    char* const argv[] = {program.data(), saveOption.data(), folder.data(), fromOption.data(), idText.data(),
                          nullptr};
    execv("/proc/self/exe", argv);
    rt::Log::Error("Could not start the game from notification {}: {}", id, std::strerror(errno));
    return 1;
}

}  // namespace

int DeliverNotifications(const std::filesystem::path& saveDir) {
    rt::LocalNotifications notifications(saveDir, [] { return rt::DateTime::Now(); },
                                         NotificationManager::Desktop());
    const int shown = notifications.DeliverDue();
    std::cout << "notifications delivered: " << shown << "\n" << std::flush;
    if (shown == 0) return 0;
    if (const std::optional<std::int64_t> clicked = notifications.WaitForClick(kClickWaitSeconds))
        return StartGameFrom(saveDir, *clicked);
    return 0;
}
