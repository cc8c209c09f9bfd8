#pragma once

#include <string>
#include <string_view>

namespace rt {

// The application's page in the platform store. On the desktop it opens in
// the user's browser through the opener program (xdg-open), started with
// fork and execvp: the address is one argument, never seen by a shell. Where
// that is not possible (no graphical session, no opener, the program cannot
// be started) the address is written to the log instead.
class StorePage {
public:
    static void Open(std::string_view url);

    // The program that opens addresses; empty: only log them.
    static void SetOpener(std::string program);
    static const std::string& Opener();
};

}  // namespace rt
