// The player's crowd on a real road. BM_RunFrame: whole headless frames of
// the game scene (every component, the level's obstacles and pickups,
// physics, animators, effects) while a crowd of 100 to 10,000 members (the
// argument) runs and steers through a shipped level; the run starts over,
// untimed, when it reaches the merge line. After each frame, untimed, the
// crowd is brought back to its size: members lost to obstacles come back
// behind the last row, grey runners that joined leave again. "alive" is the
// mean number of members alive at the end of the timed frames.
// BM_RunFrameDrawn: the same frames with what drawing costs the CPU on top:
// the scene and the UI filled into a frame and batched by a backend that
// issues no GL.
// BM_CrowdSteerAndFollow: real frames at 1,000 members with the finger
// weaving, its allocations counted once warm (the goal is none); the crowd
// is kept at its size as above, and what that costs is not counted.
// BM_GrowCrowd: a crowd of 100 grown at once to the argument's size, as a
// gate that multiplies a big crowd does: the members taken from the pool,
// put back in shape and made the player's (timed); then, untimed, the crowd
// back to 100 and a frame run. "alive" is the crowd's size once grown.
#include "CrowdDrawing.h"
#include "CrowdGame.h"
#include "WeaveFrames.h"
#include "tests/support/AllocationCount.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/runner/Player.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Google Benchmark's own count of iterations and its timing, for WeaveFrames.
struct BenchmarkTiming {
    benchmark::State& state;
    bool Next() { return state.KeepRunning(); }
    void Pause() { state.PauseTiming(); }
    void Resume() { state.ResumeTiming(); }
};

template <typename Draw>
void RunFrames(benchmark::State& state, CrowdGame& game, Draw draw) {
    BenchmarkTiming timing{state};
    const CrowdTally tally = WeaveFrames(game, static_cast<int>(state.range(0)), timing, draw);
    state.counters["alive"] = tally.alive;
    state.counters["runs"] = tally.runs;
}

void BM_RunFrame(benchmark::State& state) {
    CrowdGame game;
    RunFrames(state, game, [] {});
}
BENCHMARK(BM_RunFrame)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFrame)->Arg(10000)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_RunFrameDrawn(benchmark::State& state) {
    CrowdDrawing drawing;
    CrowdGame game;
    RunFrames(state, game, [&] { drawing.Frame(); });
}
BENCHMARK(BM_RunFrameDrawn)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFrameDrawn)->Arg(10000)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_CrowdSteerAndFollow(benchmark::State& state) {
    constexpr int kMembers = 1000;
    CrowdGame game;
    game.StartRun(kMembers);
    float phase = 0.0f;
    auto frame = [&] {
        phase += rt::Time::unscaledDeltaTime() * 0.8f;
        rt::Input::PointerMove(CrowdGame::Finger(std::sin(phase)));
        game.app().Step();
    };
    for (int i = 0; i < 60; ++i) frame();
    game.KeepCrowd(kMembers);
    long kept = 0;  // what keeping the crowd allocated
    double alive = 0.0;
    const long before = allocations.load();
    for (auto _ : state) {
        frame();
        const int afterFrame = static_cast<int>(game.crowd().entitiesList.size());
        alive += afterFrame;
        if (afterFrame == kMembers) continue;
        state.PauseTiming();
        const long keeping = allocations.load();
        game.KeepCrowd(kMembers);
        kept += allocations.load() - keeping;
        state.ResumeTiming();
    }
    state.counters["allocations"] = static_cast<double>(allocations.load() - before - kept);
    state.counters["alive"] = alive / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrowdSteerAndFollow)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_GrowCrowd(benchmark::State& state) {
    constexpr int kStart = 100;
    const int members = static_cast<int>(state.range(0));
    CrowdGame game;
    game.StartRun(kStart);
    double grown = 0.0;
    for (auto _ : state) {
        game.KeepCrowd(members);
        state.PauseTiming();
        grown += static_cast<double>(game.crowd().entitiesList.size());
        game.KeepCrowd(kStart);
        game.app().Step();
        state.ResumeTiming();
    }
    state.counters["alive"] = grown / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GrowCrowd)->Arg(1000)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowCrowd)->Arg(10000)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
