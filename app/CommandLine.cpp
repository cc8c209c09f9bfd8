/*
 * Turns the process arguments into the fields of CommandLine and tells the caller whether to go
 * on. Parse first binds options to fields or local strings, with their checks attached, then lets
 * CLI11 read argv in one go, and last handles what needs the whole result: the save folder, the
 * window size and the mode. An empty result means carry on with the fields filled in; a number is
 * the exit code to end with.
 */
#include "app/CommandLine.h"

#include "game/data/LevelSave.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <regex>

// A variable that is set but empty counts as unset, so the search falls through from XDG_DATA_HOME
// to HOME and then to the working directory.
std::filesystem::path CommandLine::DefaultSaveDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "crowdrun";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "crowdrun";
    return std::filesystem::current_path() / "crowdrun-save";
}

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    CLI::App cli{"Crowd Run: hold to run, drag to steer, tap to punch.", "crowdrun"};
    // CLI11 keeps references to these strings and writes them during parse, so they must live
    // until then.
    std::string window;
    std::string saveDirText;
    cli.add_flag("--headless", headless, "no window and no sound device; fixed frame step");
    cli.add_flag("--autoplay", autoplay, "the built-in player plays the game");
    cli.add_flag("--race", race, "with --autoplay: play the lane race; --levels then counts race stages");
    const CLI::Validator count(
        [](const std::string& text) {
            // An empty string means accepted, any other is the error text. Nine digits at most
            // keep the value within a 32-bit int: 999999999 passes, while -1 and 1e3 do not.
            return std::regex_match(text, std::regex(R"(\d{1,9})")) ? std::string() : "expected a whole number";
        },
        "COUNT");
    cli.add_option("--levels", levels, "stop after N levels have ended, print a summary")->check(count);
    cli.add_option("--frames", frames, "stop after N frames")->check(count);
    cli.add_option("--seed", seed, "seed every random draw");
    CLI::Option* saveDirOption = cli.add_option("--save-dir", saveDirText, "the save folder (default: $XDG_DATA_HOME/crowdrun)");
    cli.add_option("--screenshot", screenshot, "write a PNG of the last frame (windowed runs)");
    cli.add_option("--window", window, "window size WxH (default 540x960)");
    cli.add_flag("--deliver-notifications", deliverNotifications,
                 "show the reminders that are due on the desktop, then exit (for a user timer)");
    cli.add_option("--from-notification", fromNotification, "started by a click on the reminder with this ID")
        ->check(count);
    std::string modeText;
    cli.add_option("--mode", modeText, "start in this mode, stored in the save")
        ->check(CLI::IsMember({"NORMAL", "HARD"}));
    cli.add_option("--level", level, "start at level id N of the mode's list (bonus levels count), stored in the save")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return std::regex_match(text, std::regex(R"([1-9]\d{0,8})")) ? std::string()
                                                                              : "expected a level id from 1";
            },
            "N"))
        // The save keeps no id above its bound; one taken here would be cut
        // back at the next start.
        ->check(CLI::Range(1, LevelSave::kMaxLevelId));
    const auto refuse = [&cli](const std::string& reason) {
        std::cerr << "crowdrun: " << reason << "\n" << cli.help();
        return 2;
    };
    // The parser answers a bad command line by throwing; its answer is
    // turned into the exit code here, at the parser's edge.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it has to be caught first; otherwise --help would
        // end in refuse with code 2.
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        return refuse(error.what());
    }
    // An empty folder name would quietly become the default save: the
    // player's own progress, which a script meant to keep apart.
    if (saveDirOption->count() > 0 && saveDirText.empty())
        return refuse("--save-dir: expected a folder, got an empty path");
    if (!window.empty()) {
        std::smatch m;
        static const std::regex size(R"((\d{2,5})x(\d{2,5}))");
        // The whole text must match: 540x960 gives 540 and 960, while 540X960 is refused. Five
        // digits at most keep stoi from overflowing.
        if (!std::regex_match(window, m, size)) return refuse("--window: expected WxH, got '" + window + "'");
        width = std::stoi(m[1]);
        height = std::stoi(m[2]);
    }
    // IsMember has let only the two names through, so whatever is not HARD is NORMAL. Without the
    // option, mode keeps the value it had.
    if (!modeText.empty()) mode = modeText == "HARD" ? 1 : 0;
    saveDir = saveDirText.empty() ? DefaultSaveDir() : std::filesystem::path(saveDirText);
    return std::nullopt;
}
