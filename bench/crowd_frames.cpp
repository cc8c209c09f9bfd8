// bench_crowd's crowd cases timed by a stopwatch of its own, for builds that
// have no Google Benchmark (the web toolchain's, run under node): the same
// game, road and frames (WeaveFrames), the same frame counts, one round of
// each case named on the command line.
//
//   crowd_frames logic|drawn N [N...]
//
// prints a line per case, e.g. "logic 1000 frames=1500 ms=1.234 alive=1000.0 runs=2":
// the mean milliseconds per timed frame.
#include "CrowdDrawing.h"
#include "CrowdGame.h"
#include "WeaveFrames.h"
#include "game/recipes/GameContent.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Counts the frames down and sums the time between them, upkeep left out.
class Stopwatch {
public:
    explicit Stopwatch(long frames) : left_(frames) {}

    bool Next() {
        Pause();
        if (left_ == 0) return false;
        --left_;
        Resume();
        return true;
    }
    void Pause() {
        if (running_) elapsed_ += Clock::now() - *running_;
        running_.reset();
    }
    void Resume() { running_ = Clock::now(); }
    double seconds() const { return std::chrono::duration<double>(elapsed_).count(); }

private:
    using Clock = std::chrono::steady_clock;
    long left_;
    std::optional<Clock::time_point> running_;
    Clock::duration elapsed_{};
};

// As many frames as bench_crowd times for the case.
long FramesFor(int members) { return members > 2000 ? 300 : 1500; }

void RunCase(bool drawn, int members) {
    // Made before the game, as in bench_crowd.
    std::unique_ptr<CrowdDrawing> drawing = drawn ? std::make_unique<CrowdDrawing>() : nullptr;
    CrowdGame game;
    const long frames = FramesFor(members);
    Stopwatch stopwatch(frames);
    const CrowdTally tally = WeaveFrames(game, members, stopwatch, [&] {
        if (drawing) drawing->Frame();
    });
    fmt::print("{} {} frames={} ms={:.3f} alive={:.1f} runs={}\n", drawn ? "drawn" : "logic", members, frames,
               1000.0 * stopwatch.seconds() / static_cast<double>(frames), tally.alive, tally.runs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view kind = argc > 1 ? argv[1] : "";
    if (argc < 3 || (kind != "logic" && kind != "drawn")) {
        std::fprintf(stderr, "usage: crowd_frames logic|drawn N [N...]\n");
        return 2;
    }
    GameContent::Register();
    for (int i = 2; i < argc; ++i) RunCase(kind == "drawn", std::stoi(argv[i]));
    return 0;
}
