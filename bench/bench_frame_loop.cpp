// The runtime's frame loop with many live objects: each has one component
// with a frame hook, one running tween and one waiting routine. The cost per
// frame should stay small and grow linearly with the object count.
#include "engine/app/App.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public rt::Component {
public:
    float angle = 0.0f;

protected:
    void Frame() override { angle += 1.0f; }
};

rt::Routine Wait() { co_await rt::WaitSeconds{1.0e6f}; }

void BM_FrameLoop(benchmark::State& state) {
    rt::App app;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        rt::GameObject* object = rt::GameObject::Create("Object");
        auto* spinner = object->AddComponent<Spinner>();
        rt::Tween::Move(&object->transform(), {0, 0, 10}, 2.0f).SetLoops(-1, rt::LoopType::Yoyo);
        rt::StartRoutine(spinner, Wait());
    }
    app.Steps(10);  // warm: the first frames run every Begin
    for (auto _ : state) app.Step();
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
