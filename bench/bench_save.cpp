// Reading a save record: how the time to parse and read the level record
// grows with its list of castles. A record written by hand may hold a million;
// the reader keeps the first thousand, so what is left to bound is the parse,
// which must stay linear in the text.

#include "engine/core/Log.h"
#include "engine/save/JsonDocument.h"
#include "engine/save/JsonReader.h"
#include "game/data/LevelSave.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string LevelRecord(long castles) {
    std::string text = R"({"currentLevelId": 9, "highestLevelId": 9, "lastestClaimed": 1, "latestKeyCollectted": 0,
                           "dataList": [)";
    for (long id = 1; id <= castles; ++id)
        text += (id > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(id) + R"(, "enemyLeft": 5})";
    return text + "]}";
}

void ReadLevelRecord(benchmark::State& state) {
    rt::Log::SetEnabled(false);
    const std::string text = LevelRecord(state.range(0));
    for (auto _ : state) {
        const auto json = rt::JsonDocument::Parse(text);
        LevelSave record;
        rt::JsonReader::ReadValue(*json, "DataLevel", record);
        benchmark::DoNotOptimize(record.dataList.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(ReadLevelRecord)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
