// The road of a level: how long the biggest shipped level takes to build
// (it is built at every level load), and what a frame of that road costs
// once it runs: every rotating, hopping and sawing obstacle moving, with
// the allocations of the warm frames counted (the goal is none).

#include "tests/support/AllocationCount.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/Level.h"
#include "game/flow/MapObstacle.h"
#include "game/prefabs/MapPrefabs.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {


// The shipped level with the most obstacles and pickups.
const LevelTemplate* Biggest(std::size_t& things) {
    const LevelTemplate* biggest = nullptr;
    things = 0;
    for (int mode : {0, 1}) {
        for (const LevelTemplate* level : MapPrefabs::Asset(mode).levelsList) {
            rt::GameObject* built = level->Instantiate();
            const Level* root = built->GetComponent<Level>();
            const std::size_t count = root->mapObstacle->cachedObstacleList.size() +
                                      built->transform().Find("Items")->children().size();
            if (count > things) {
                things = count;
                biggest = level;
            }
            rt::GameObject::Destroy(built);
        }
    }
    return biggest;
}

void BM_BuildLevel(benchmark::State& state) {
    rt::Log::SetEnabled(false);
    rt::App app;
    std::size_t things = 0;
    const LevelTemplate* level = Biggest(things);
    app.Step();
    for (auto _ : state) {
        rt::GameObject* built = level->Instantiate();
        benchmark::DoNotOptimize(built);
        state.PauseTiming();
        rt::GameObject::Destroy(built);
        app.Step();
        state.ResumeTiming();
    }
    state.counters["obstacles+items"] = static_cast<double>(things);
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

void BM_RoadFrame(benchmark::State& state) {
    rt::Log::SetEnabled(false);
    rt::App app;
    std::size_t things = 0;
    const LevelTemplate* level = Biggest(things);
    rt::GameObject* built = level->Instantiate();
    built->GetComponent<Level>()->mapObstacle->OnSpawn();
    app.Steps(300);  // every loop has turned over at least once
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        app.Step();
        ++frames;
    }
    state.counters["allocations/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames ? frames : 1);
    state.counters["obstacles+items"] = static_cast<double>(things);
}
BENCHMARK(BM_RoadFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
