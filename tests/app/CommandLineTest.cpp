/*
 * Feeds argument lists to CommandLine::Parse and checks both its result and the fields it fills.
 * An empty result means the program may go on; a number is the exit code to end with, 0 after
 * --help and 2 after a refused option or value. Most checks go through a helper that builds argv
 * and discards the printed text. The last test calls the method directly, because it needs what
 * was written to stderr.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<int> Parse(CommandLine& options, std::vector<std::string> args) {
    // The program name goes in before any pointer is taken: inserting moves the strings, and
    // pointers into them would no longer hold.
    args.insert(args.begin(), "crowdrun");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const auto result = options.Parse(static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return result;
}

TEST(CommandLine, EveryOptionIsReadAndNoneMeansAWindowOfTheDefaultSize) {
    CommandLine defaults;
    EXPECT_FALSE(Parse(defaults, {}).has_value());
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.width, 540);
    EXPECT_EQ(defaults.height, 960);

    CommandLine options;
    EXPECT_FALSE(Parse(options, {"--headless", "--autoplay", "--levels", "10", "--frames", "600", "--seed", "7",
                                 "--save-dir", "/tmp/x", "--screenshot", "a.png", "--window", "720x1280"})
                     .has_value());
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.levels, 10);
    EXPECT_EQ(options.frames, 600);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.saveDir, "/tmp/x");
    EXPECT_EQ(options.screenshot, "a.png");
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    EXPECT_FALSE(options.deliverNotifications);
    EXPECT_FALSE(options.fromNotification.has_value());

    CommandLine reminders;
    EXPECT_FALSE(Parse(reminders, {"--deliver-notifications", "--from-notification", "42"}).has_value());
    EXPECT_TRUE(reminders.deliverNotifications);
    EXPECT_EQ(reminders.fromNotification, 42);
    // An option not given must stay empty rather than 0, because 0 is what NORMAL is read as.
    EXPECT_FALSE(reminders.mode.has_value());
    EXPECT_FALSE(reminders.level.has_value());

    CommandLine start;
    EXPECT_FALSE(Parse(start, {"--mode", "HARD", "--level", "18"}).has_value());
    EXPECT_EQ(start.mode, 1);
    EXPECT_EQ(start.level, 18);
    CommandLine normal;
    EXPECT_FALSE(Parse(normal, {"--mode", "NORMAL"}).has_value());
    EXPECT_EQ(normal.mode, 0);
}

TEST(CommandLine, ABadOptionOrValueEndsWithExitCodeTwo) {
    // Mode names are matched by case, so "hard" is refused where "HARD" is read as 1. "540x" has a
    // width but no height, and a lone "--seed" lacks its value.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--levels", "ten"}, {"--levels", "-3"}, {"--window", "big"}, {"--window", "540x"}, {"--seed"},
        {"--from-notification", "x"}, {"--from-notification", "-1"}, {"--mode", "hard"}, {"--mode", "EASY"},
        {"--level", "0"}, {"--level", "-2"}, {"--level", "x"}, {"--save-dir", ""}};
    for (const auto& args : bad) {
        CommandLine options;
        EXPECT_EQ(Parse(options, args), 2) << args.front();
    }
    CommandLine help;
    EXPECT_EQ(Parse(help, {"--help"}), 0);
}

TEST(CommandLine, ALevelIdTheSaveWouldCutBackIsRefusedWithItsRange) {
    struct Case {
        const char* level;
        std::optional<int> exit;
    };
    // 100000000 is the last id accepted; one more already ends with exit code 2.
    const Case cases[] = {{"1", std::nullopt}, {"100000000", std::nullopt}, {"100000001", 2}, {"999999999", 2}};
    for (const Case& c : cases) {
        std::string arg0 = "crowdrun", option = "--level", value = c.level;
        char* argv[] = {arg0.data(), option.data(), value.data()};
        CommandLine options;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(options.Parse(3, argv), c.exit) << c.level;
        testing::internal::GetCapturedStdout();
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.exit) {
            // Only the first line is searched, so the option and its limit must stand there and
            // not in some later text. Without a newline, find gives npos and substr keeps the
            // whole text.
            const std::string first = said.substr(0, said.find('\n'));
            EXPECT_NE(first.find("--level"), std::string::npos) << first;
            EXPECT_NE(first.find("100000000"), std::string::npos) << "the range is said: " << first;
        } else {
            // An accepted id is kept as given, the limit itself included.
            EXPECT_EQ(options.level, std::stoi(c.level));
        }
    }
}

}  // namespace
