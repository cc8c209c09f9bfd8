// A crowd of animated bodies: every body's animator blends and poses its
// fifteen parts each frame, some of them mid cross-fade. The cost per body
// and frame decides how large a crowd the phone can animate. BM_AnimateCrowd
// is whole frames (the lifecycle walking every part's components included);
// BM_AnimatorUpdate is the animators alone.
#include "engine/app/App.h"
#include "game/character/BodyRig.h"
#include "game/recipes/GameContent.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const int kRun = rt::Animator::StringToHash("Run");
const int kIdle = rt::Animator::StringToHash("Idle");

std::vector<rt::Animator*> SpawnCrowd(int count) {
    std::vector<rt::Animator*> animators;
    for (int i = 0; i < count; ++i) {
        rt::GameObject* body = BodyRig::Template().Instantiate();
        body->transform().SetPosition({static_cast<float>(i % 20), 0.0f, static_cast<float>(i / 20)});
        animators.push_back(body->GetComponent<BodyRig>()->animator());
    }
    return animators;
}

// A tenth of the crowd changes state every frame, so fades are always running.
void ChangeSomeStates(const std::vector<rt::Animator*>& animators, long frame) {
    for (std::size_t i = static_cast<std::size_t>(frame % 10); i < animators.size(); i += 10)
        animators[i]->CrossFade((frame / 10) % 2 ? kRun : kIdle, 0.25f);
}

void BM_AnimateCrowd(benchmark::State& state) {
    rt::App app;
    const auto animators = SpawnCrowd(static_cast<int>(state.range(0)));
    app.Steps(10);
    long frame = 0;
    for (auto _ : state) {
        ChangeSomeStates(animators, frame++);
        app.Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AnimatorUpdate(benchmark::State& state) {
    rt::App app;
    const auto animators = SpawnCrowd(static_cast<int>(state.range(0)));
    app.Steps(10);
    long frame = 0;
    for (auto _ : state) {
        ChangeSomeStates(animators, frame++);
        for (rt::Animator* animator : animators) animator->Update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_AnimateCrowd)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorUpdate)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);
// The game's content is registered first, as the game's own start does.
int main(int argc, char** argv) {
    GameContent::Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
