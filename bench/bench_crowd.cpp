// The player's crowd at 1,000 members: what its own per-frame work costs
// (steering every member and following the crowd's centre), and what a
// whole headless frame costs with physics, animators and trails. The
// crowd's code allocates nothing once warm (counted).
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/flow/GameManager.h"
#include "game/flow/NewInputManager.h"
#include "game/foundation/PoolAsset.h"
#include "game/foundation/PoolManager.h"
#include "game/prefabs/CrowdMemberPrefab.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

constexpr int kMembers = 1000;

// A running level with a crowd of kMembers, packed in rows behind the first.
struct CrowdScene {
    rt::App app;
    PoolAsset poolAsset;
    GameManager* game = nullptr;
    Player* player = nullptr;

    CrowdScene() {
        rt::Log::SetEnabled(false);
        RegisterRunnerPrefabs(poolAsset);
        auto* pool = rt::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        pool->poolAsset = &poolAsset;
        game = rt::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto* input = rt::GameObject::Create("NewInputManager")->AddComponent<NewInputManager>();
        player = rt::GameObject::Create("Player")->AddComponent<Player>();
        game->SetIsLevelStart(true);
        for (int i = 0; i < kMembers; ++i) {
            const glm::vec3 at{static_cast<float>(i % 14) - 6.5f, 0.0f, -static_cast<float>(i / 14)};
            rt::Transform* spawned = pool->SpawnObject(PoolType::Player_Entity, at, glm::quat(1, 0, 0, 0), nullptr);
            spawned->gameObject().GetComponent<PlayerEntity>()->OnControl();
        }
        input->AddTouchHandler(player);
        rt::Input::PointerDown({270.0f, 800.0f});
        app.Steps(60);
    }
};

void BM_CrowdSteerAndFollow(benchmark::State& state) {
    CrowdScene scene;
    float value = 0.0f;
    auto frame = [&] {
        value = value > 0.5f ? -0.5f : value + 0.01f;
        scene.player->OnTouchUpdate(value);
        scene.player->OnUpdate(rt::Time::deltaTime());
    };
    frame();
    const long before = allocations.load();
    for (auto _ : state) frame();
    state.counters["allocations"] = static_cast<double>(allocations.load() - before);
    state.counters["members"] = static_cast<double>(scene.player->entitiesList.size());
}
BENCHMARK(BM_CrowdSteerAndFollow)->Unit(benchmark::kMicrosecond);

void BM_CrowdHeadlessFrame(benchmark::State& state) {
    CrowdScene scene;
    float x = 270.0f;
    for (auto _ : state) {
        x = x > 400.0f ? 140.0f : x + 2.0f;
        rt::Input::PointerMove({x, 800.0f});
        scene.app.Step();
    }
    state.counters["members"] = static_cast<double>(scene.player->entitiesList.size());
}
BENCHMARK(BM_CrowdHeadlessFrame)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC pairs the free in these with the malloc it cannot see behind operator new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

BENCHMARK_MAIN();
