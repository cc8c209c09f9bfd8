// A crowd of animated bodies: every body's animator blends and poses its
// fifteen parts each frame, some of them mid cross-fade. The cost per body
// and frame decides how large a crowd the phone can animate. BM_AnimateCrowd
// is whole frames (the lifecycle walking every part's components included);
// BM_AnimatorUpdate is the animators alone. The second argument is 1 when
// the bodies share their clips' baked poses, as the game's crowd does.
#include "engine/app/App.h"
#include "game/character/BodyRig.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const int kRun = rt::Animator::StringToHash("Run");
const int kIdle = rt::Animator::StringToHash("Idle");

std::vector<rt::Animator*> SpawnCrowd(const benchmark::State& state) {
    std::vector<rt::Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        rt::GameObject* body = BodyRig::Template().Instantiate();
        body->transform().SetPosition({static_cast<float>(i % 20), 0.0f, static_cast<float>(i / 20)});
        rt::Animator* animator = body->GetComponent<BodyRig>()->animator();
        animator->SetSharedPoses(state.range(1) != 0);
        animators.push_back(animator);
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
    const auto animators = SpawnCrowd(state);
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
    const auto animators = SpawnCrowd(state);
    app.Steps(10);
    long frame = 0;
    for (auto _ : state) {
        ChangeSomeStates(animators, frame++);
        for (rt::Animator* animator : animators) animator->Update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_AnimateCrowd)->ArgsProduct({{100, 400}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorUpdate)->ArgsProduct({{100, 400}, {0, 1}})->Unit(benchmark::kMicrosecond);
