// The main of every benchmark that plays with the game's content: the
// content is registered first, as the game's own start does.
#include "game/recipes/GameContent.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    GameContent::Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
