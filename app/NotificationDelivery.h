#pragma once

#include <filesystem>

// The one-shot `crowdrun --deliver-notifications`: shows the reminders of
// the save folder that are due on the desktop and, if any was shown, waits a
// while for the player to click one, then becomes the game started from it.
// Returns the exit code.
int DeliverNotifications(const std::filesystem::path& saveDir);
