/*
 * Checks that opening a store address hands it unchanged to the configured opener program, and
 * that the address ends up in the log when it can't be opened. The fixture captures log lines and
 * forces a DISPLAY so that the opener is tried, then restores DISPLAY and sets the opener to
 * xdg-open. Each test sets an opener, calls Open, and looks at the opener's output file or at the
 * last log line.
 */
#include "engine/core/Log.h"
#include "engine/platform/StorePage.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

using namespace rt;

namespace {

// Collects the log's lines and sets up a graphical session for the opener.
struct StorePageTest : ::testing::Test {
    LogCapture log;
    std::optional<std::string> display;

    void SetUp() override {
        Log::SetEnabled(true);
        if (const char* value = std::getenv("DISPLAY")) display = value;
        setenv("DISPLAY", ":0", 1);
    }
    void TearDown() override {
        if (display)
            setenv("DISPLAY", display->c_str(), 1);
        else
            unsetenv("DISPLAY");
        StorePage::SetOpener("xdg-open");
    }
    std::string LastLine() const {
        const auto lines = log.Lines();
        return lines.empty() ? "" : lines.back();
    }
};

// The ampersand, the semicolon and the space would each split the address if a shell read it, so
// its arrival in one piece shows that none did.
const std::string kUrl = "https://store.example/app?id=crowdrun&ref=game;echo no-shell";

}  // namespace

TEST_F(StorePageTest, TheOpenerGetsTheAddressAsOneArgument) {
    // The opener writes its only argument to a file: a shell would have split it.
    const std::string out = "/tmp/crowdrun-store-" + std::to_string(getpid());
    const std::string script = out + ".sh";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        // Writes under a .tmp name and then renames, so the polling loop can't read a half-written
        // file. The argument count comes first, hence the 1| in the expected text.
        std::fprintf(f, "#!/bin/sh\nprintf '%%s|%%s' \"$#\" \"$1\" > %s.tmp && mv %s.tmp %s\n", out.c_str(), out.c_str(),
                     out.c_str());
        std::fclose(f);
    }
    chmod(script.c_str(), 0755);
    StorePage::SetOpener(script);
    StorePage::Open(kUrl);
    std::string got;
    // Gives up after 200 tries, about 2 s at 10 ms a try while the file doesn't exist yet.
    for (int i = 0; i < 200 && got.empty(); ++i) {  // the opener runs detached
        if (std::FILE* f = std::fopen(out.c_str(), "r")) {
            char buffer[256] = {};
            got = std::fgets(buffer, sizeof buffer, f) ? buffer : "";
            std::fclose(f);
        } else {
            usleep(10000);
        }
    }
    std::remove(out.c_str());
    std::remove(script.c_str());
    EXPECT_EQ(got, "1|" + kUrl);
    EXPECT_EQ(LastLine(), "");
}

TEST_F(StorePageTest, WhereNothingCanOpenItTheAddressIsLogged) {
    StorePage::SetOpener("/nonexistent/opener");
    StorePage::Open(kUrl);
    EXPECT_NE(LastLine().find("could not run /nonexistent/opener"), std::string::npos) << LastLine();
    EXPECT_NE(LastLine().find(kUrl), std::string::npos);

    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    StorePage::SetOpener("xdg-open");
    StorePage::Open(kUrl);
    EXPECT_NE(LastLine().find("Store page: " + kUrl), std::string::npos) << LastLine();
}
